#include "AcDbOpen.h"

#include "AcDbDatabase.h"

// Opens objects and entities by id through the id's own database, clearing the out pointer first
// so that any failure leaves it null.
Acad::ErrorStatus acdbOpenAcDbObject(AcDbObject*& object, AcDbObjectId id, AcDb::OpenMode mode,
                                     bool openErased)
{
    object = nullptr;
    if (id.isNull())
        return Acad::eNullObjectId;
    AcDbDatabase* db = id.database();
    if (!db)
        return Acad::eNoDatabase;
    return db->openObject(object, id, mode, openErased);
}

Acad::ErrorStatus acdbOpenAcDbEntity(AcDbEntity*& entity, AcDbObjectId id, AcDb::OpenMode mode,
                                     bool openErased)
{
    entity = nullptr;
    const AcDbDatabase* db = id.database();
    // The type is checked before opening, so a non-entity is refused with eNotAnEntity without
    // being opened; a null id or a missing database falls through to acdbOpenAcDbObject's error.
    const AcDbObject* target = db ? db->objectAt(id) : nullptr;
    if (target && !AcDbEntity::cast(target))
        return Acad::eNotAnEntity;
    AcDbObject* object = nullptr;
    if (Acad::ErrorStatus es = acdbOpenAcDbObject(object, id, mode, openErased); es != Acad::eOk)
        return es;
    entity = AcDbEntity::cast(object);
    return Acad::eOk;
}
