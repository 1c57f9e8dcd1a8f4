/*
 * Converts between object ids and ads names by packing the record index plus one and the database
 * serial into the two name slots. Both directions check that the object still exists. acdbEntDel
 * goes from name to id, then opens the entity for write.
 */
#include "AdsNames.h"

#include "AcDbDatabase.h"
#include "AcDbOpen.h"

// An entity name is (record index + 1, database serial).
Acad::ErrorStatus acdbGetAdsName(ads_name& name, AcDbObjectId id)
{
    if (id.isNull())
        return Acad::eNullObjectId;
    const AcDbDatabase* db = id.database();
    if (!db || !db->objectAt(id))
        return Acad::eWrongDatabase;
    name[0] = static_cast<Adesk::Int64>(id.index()) + 1;
    name[1] = id.databaseSerial();
    return Acad::eOk;
}

Acad::ErrorStatus acdbGetObjectId(AcDbObjectId& id, const ads_name name)
{
    // The +1 bias makes 0 invalid, so the name (1, s) maps back to record 0 of the database with
    // serial s. Values outside 1..UINT32_MAX are rejected before the casts.
    if (!name || name[0] < 1 || name[0] > UINT32_MAX || name[1] < 1 || name[1] > UINT32_MAX)
        return Acad::eInvalidAdsName;
    const AcDbObjectId candidate(static_cast<Adesk::UInt32>(name[1]),
                                 static_cast<Adesk::UInt32>(name[0] - 1));
    const AcDbDatabase* db = candidate.database();
    if (!db || !db->objectAt(candidate))
        return Acad::eInvalidAdsName;
    id = candidate;
    return Acad::eOk;
}

int acdbEntDel(const ads_name name)
{
    AcDbObjectId id;
    if (acdbGetObjectId(id, name) != Acad::eOk)
        return RTERROR;
    AcDbEntity* entity = nullptr;
    if (acdbOpenAcDbEntity(entity, id, AcDb::kForWrite, true) != Acad::eOk)
        return RTERROR;
    // Passes true when the entity is live and false when it is erased, so repeated calls toggle.
    // The entity is closed whatever erase returns.
    const Acad::ErrorStatus es = entity->erase(!entity->isErased());
    entity->close();
    return es == Acad::eOk ? RTNORM : RTERROR;
}
