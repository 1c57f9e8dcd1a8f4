// Entity names: conversions between ads names and object ids, and entity deletion.
#pragma once

#include "AcDbObjectId.h"
#include "AcadErrorStatus.h"
#include "AdsTypes.h"

// eNullObjectId for the null id; eWrongDatabase for an id of no live drawing.
Acad::ErrorStatus acdbGetAdsName(ads_name& name, AcDbObjectId id);
// eInvalidAdsName for a name that names no object.
Acad::ErrorStatus acdbGetObjectId(AcDbObjectId& id, const ads_name name);

// Erases the entity, or restores it when it is already erased (the command
// line's ENTDEL toggles). RTERROR for a name that is not an entity, or an
// entity that is open.
int acdbEntDel(const ads_name name);
