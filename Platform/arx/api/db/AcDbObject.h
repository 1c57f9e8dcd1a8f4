// A database object. An object made with new belongs to its creator until it
// is added to a database; from then on the database owns it and callers reach
// it by opening its id.
//
// Open rules of a resident object: any number of readers (at most 256) or one
// writer; an erased object opens only when asked for; close() ends one
// opening. close() on an object in no database does nothing and does not free
// it: its creator still owns it.
//
// A drawing may make the objects it reads in bulk in its own storage
// (AcDbDatabase::make); delete disposes of any object in no database,
// wherever it was made.
#pragma once

#include <cstddef>
#include <new>
#include <type_traits>

#include "AcDbObjectId.h"
#include "AcDbTypes.h"
#include "AcRxObject.h"
#include "AcadErrorStatus.h"

class AcDbObject : public AcRxObject
{
    ARX_DECLARE_MEMBERS(AcDbObject)

  public:
    static constexpr int kMaxReaders = 256;

    AcDbObject() = default;
    ~AcDbObject() override = default;
    AcDbObject& operator=(const AcDbObject&) = delete;

    // delete destroys the object, and frees its memory unless a drawing's
    // storage holds it (that memory goes with the drawing).
    static void operator delete(AcDbObject* object, std::destroying_delete_t);
    // The pair of the usual form, for a constructor that throws in new.
    static void* operator new(std::size_t size);
    static void operator delete(void* memory);

    AcDbObjectId objectId() const { return m_id; }
    AcDbObjectId ownerId() const { return m_ownerId; }
    AcDbDatabase* database() const { return m_id.database(); }

    bool isErased() const { return m_erased; }
    bool isWriteEnabled() const { return m_writer || m_id.isNull(); }

    // Sets or clears the erased flag; needs the object open for write.
    // Erasing an erased object fails with eWasErased and changes nothing.
    Acad::ErrorStatus erase(bool erasing = true);
    Acad::ErrorStatus close();

  protected:
    // Called once the object has joined a database (it is then open for
    // write). An object that owns records, such as a polyline with its
    // vertices, brings them into the database here.
    virtual void addedToDatabase() {}

    // A copy is in no database and not open.
    AcDbObject(const AcDbObject& other) : AcRxObject(other) {}

    // eOk when the object may be changed: in no database, or open for write.
    Acad::ErrorStatus assertWriteEnabled() const
    {
        return isWriteEnabled() ? Acad::eOk : Acad::eNotOpenForWrite;
    }

    // Sets a member of an object that may be changed (see assertWriteEnabled).
    template <class T> Acad::ErrorStatus setMember(T& member, const T& value)
    {
        if (Acad::ErrorStatus es = assertWriteEnabled(); es != Acad::eOk)
            return es;
        member = value;
        return Acad::eOk;
    }

  private:
    friend class AcDbDatabase;

    // Where the object's memory is: its own allocation, or a drawing's
    // storage, with or without a destructor that must run.
    enum class Storage : unsigned char { kOwn, kDrawing, kDrawingPlain };

    Acad::ErrorStatus open(AcDb::OpenMode mode, bool openErased)
    {
        if (m_erased && !openErased)
            return Acad::eWasErased;
        if (m_writer)
            return Acad::eWasOpenForWrite;
        if (mode == AcDb::kForWrite) {
            if (m_readers > 0)
                return Acad::eWasOpenForRead;
            m_writer = true;
            return Acad::eOk;
        }
        if (m_readers >= kMaxReaders)
            return Acad::eAtMaxReaders;
        ++m_readers;
        return Acad::eOk;
    }

    AcDbObjectId m_id;
    AcDbObjectId m_ownerId;
    bool m_erased = false;
    bool m_writer = false;
    Storage m_storage = Storage::kOwn;
    int m_readers = 0;
};

// A class whose objects hold nothing to free, neither in their own members
// nor in their bases' (no container, text or shared pointer), says so with
// ARX_PLAIN_DATA(CLASS) in its declaration; a drawing then lets such objects
// go without running their destructors. Derived classes do not inherit it.
#define ARX_PLAIN_DATA(CLASS)                                                                                \
  public:                                                                                                    \
    using PlainData = CLASS;

template <class T>
concept ArxPlainData = requires
{
    typename T::PlainData;
}
&&std::is_same_v<typename T::PlainData, T>;
