// Selection sets of the command line. Every set made by acedSSGet stays alive
// until acedSSFree releases it.
#pragma once

#include "AdsResbuf.h"

// mode null: the standard "Select objects: " prompt.
// mode ":$": prompts points to two texts, shown while adding and while removing.
// mode "A": every entity of the drawing, without a prompt.
// filter: null, or one entry of DXF group 0 (restype 0 or RTDXF0) naming an
// entity type. RTNORM makes a set; RTERROR when nothing was selected or the
// arguments are not supported; RTCAN when the user cancelled.
int acedSSGet(const ACHAR* mode, const void* prompts, const void* unused, const resbuf* filter, ads_name set);
int acedSSLength(const ads_name set, Adesk::Int32* length);
// The name of the entity at an index, in selection order.
int acedSSName(const ads_name set, Adesk::Int32 index, ads_name entity);
int acedSSFree(const ads_name set);
