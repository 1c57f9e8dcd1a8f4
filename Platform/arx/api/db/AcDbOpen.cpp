#include "AcDbOpen.h"

#include "AcDbDatabase.h"

namespace {

// The live database of an id, or the status that says why there is none.
Acad::ErrorStatus FindDatabase(AcDbObjectId id, AcDbDatabase*& db)
{
    db = id.database();
    // Tells a null id apart from a database that no longer exists.
    return db ? Acad::eOk : id.isNull() ? Acad::eNullObjectId : Acad::eNoDatabase;
}

} // namespace

// Clears the output first, then hands the open to the id's database.
Acad::ErrorStatus acdbOpenAcDbObject(AcDbObject*& object, AcDbObjectId id, AcDb::OpenMode mode,
                                     bool openErased)
{
    object = nullptr;
    AcDbDatabase* db = nullptr;
    if (Acad::ErrorStatus es = FindDatabase(id, db); es != Acad::eOk)
        return es;
    return db->openObject(object, id, mode, openErased);
}

Acad::ErrorStatus acdbOpenAcDbEntity(AcDbEntity*& entity, AcDbObjectId id, AcDb::OpenMode mode,
                                     bool openErased)
{
    entity = nullptr;
    AcDbDatabase* db = nullptr;
    if (Acad::ErrorStatus es = FindDatabase(id, db); es != Acad::eOk)
        return es;
    // The class is checked before opening, so a non-entity is never left open. When there is no
    // object, openObject is left to report the status.
    const AcDbObject* target = db->objectAt(id);
    if (target && !AcDbEntity::cast(target))
        return Acad::eNotAnEntity;
    AcDbObject* object = nullptr;
    if (Acad::ErrorStatus es = db->openObject(object, id, mode, openErased); es != Acad::eOk)
        return es;
    // The cast succeeds, because the object was checked to be an entity before it was opened.
    entity = AcDbEntity::cast(object);
    return Acad::eOk;
}
