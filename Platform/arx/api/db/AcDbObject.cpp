/*
 * Handles allocation, erasing and closing for database objects. Delete frees memory only for
 * objects allocated on their own. close ends either the write opening or one read opening, and
 * lowers the database's count of openings.
 */
#include "AcDbObject.h"

#include "AcDbDatabase.h"

ARX_DEFINE_MEMBERS(AcDbObject, AcRxObject, L"")

void* AcDbObject::operator new(std::size_t size)
{
    return ::operator new(size);
}

void AcDbObject::operator delete(void* memory)
{
    ::operator delete(memory);
}

void AcDbObject::operator delete(AcDbObject* object, std::destroying_delete_t)
{
    // The storage kind is read before the destructor ends the object's lifetime.
    const bool own = object->m_storage == Storage::kOwn;
    // This gives the start of the most-derived object, which is the address that new returned.
    void* memory = dynamic_cast<void*>(object);
    object->~AcDbObject();
    // Memory in a drawing's storage is left for the drawing to release.
    if (own)
        ::operator delete(memory);
}

Acad::ErrorStatus AcDbObject::erase(bool erasing)
{
    if (m_id.isNull())
        return Acad::eNotInDatabase;
    if (!m_writer)
        return Acad::eNotOpenForWrite;
    if (erasing && m_erased)
        return Acad::eWasErased;
    m_erased = erasing;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbObject::close()
{
    if (m_id.isNull())
        return Acad::eOk;
    // A writer and readers never coexist, so at most one of these branches applies.
    if (m_writer)
        m_writer = false;
    else if (m_readers > 0)
        --m_readers;
    else
        return Acad::eNotOpenForRead;
    // This is done only after a real opening has ended, so the count stays matched with the opens.
    if (AcDbDatabase* db = database())
        --db->m_openings;
    return Acad::eOk;
}
