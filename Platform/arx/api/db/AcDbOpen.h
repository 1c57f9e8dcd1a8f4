// Opening database objects by id. Every successful open is ended by close().
// On failure the pointer is set to null.
#pragma once

#include "AcDbEntity.h"

// Opens any object. eNullObjectId, eWasErased (unless openErased),
// eWasOpenForWrite, eWasOpenForRead, eAtMaxReaders on failure.
Acad::ErrorStatus acdbOpenAcDbObject(AcDbObject*& object, AcDbObjectId id, AcDb::OpenMode mode,
                                     bool openErased = false);

// Opens an entity; eNotAnEntity for any other object.
Acad::ErrorStatus acdbOpenAcDbEntity(AcDbEntity*& entity, AcDbObjectId id, AcDb::OpenMode mode,
                                     bool openErased = false);

// Opens an object of the class T (or one derived from it); eNotThatKindOfClass otherwise.
template <class T>
Acad::ErrorStatus acdbOpenObject(T*& object, AcDbObjectId id, AcDb::OpenMode mode, bool openErased = false)
{
    object = nullptr;
    AcDbObject* opened = nullptr;
    if (Acad::ErrorStatus es = acdbOpenAcDbObject(opened, id, mode, openErased); es != Acad::eOk)
        return es;
    object = T::cast(opened);
    if (object)
        return Acad::eOk;
    opened->close();
    return Acad::eNotThatKindOfClass;
}
