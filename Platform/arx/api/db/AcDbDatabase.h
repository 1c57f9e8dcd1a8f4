// A drawing: the objects it owns, reached by id. A new database holds a block
// table with "*Model_Space" and "*Paper_Space", a layer table with layer
// "0" and a linetype table with "ByBlock", "ByLayer" and "Continuous".
// Destroying it frees every object it holds.
#pragma once

#include <deque>
#include <unordered_map>
#include <utility>
#include <vector>

#include "AcDbObject.h"
#include "ArxObjectArena.h"

class AcDbBlockTable;
class AcDbLayerTable;
class AcDbLinetypeTable;

class AcDbDatabase : public AcRxObject
{
    ARX_DECLARE_MEMBERS(AcDbDatabase)

  public:
    AcDbDatabase();
    ~AcDbDatabase() override;
    AcDbDatabase(const AcDbDatabase&) = delete;
    AcDbDatabase& operator=(const AcDbDatabase&) = delete;

    AcDbObjectId blockTableId() const { return m_blockTableId; }
    AcDbObjectId layerTableId() const { return m_layerTableId; }
    Acad::ErrorStatus getSymbolTable(AcDbBlockTable*& table, AcDb::OpenMode mode);
    Acad::ErrorStatus getSymbolTable(AcDbLayerTable*& table, AcDb::OpenMode mode);
    AcDbObjectId linetypeTableId() const { return m_linetypeTableId; }
    Acad::ErrorStatus getSymbolTable(AcDbLinetypeTable*& table, AcDb::OpenMode mode);
    AcDbObjectId byBlockLinetype() const { return m_byBlockLinetype; }
    AcDbObjectId byLayerLinetype() const { return m_byLayerLinetype; }
    AcDbObjectId continuousLinetype() const { return m_continuousLinetype; }

    // Host side.

    // Takes a new object (in no database) into the drawing, owned by ownerId,
    // with the given handle (0: the next free one). The object is then open for
    // write. Fails with eHandleExists for a handle in use.
    Acad::ErrorStatus addObject(AcDbObjectId& id, AcDbObject* object, AcDbObjectId ownerId,
                                Adesk::UInt64 handle = 0);
    // A new object of class T (in no database) made in this drawing's own
    // storage, for a reader that makes many: it costs no allocation of its
    // own, and the drawing frees the memory of all of them at once. Until it
    // is added to this database (no other takes it, eWrongDatabase) it
    // belongs to the caller, who may delete it while the drawing lives.
    template <class T, class... Args> T* make(Args&&... args)
    {
        return makeIn<T>(m_arena, std::forward<Args>(args)...);
    }
    // The storage make() uses, for makeIn on the drawing's thread.
    ArxObjectArena& storage() { return m_arena; }
    // More storage of this drawing, for one other thread to make objects in
    // (makeIn) while the drawing is read; call it on the drawing's thread.
    ArxObjectArena& addStorage() { return m_storages.emplace_back(); }
    // As make, in storage of this drawing's (addStorage), on the thread the
    // storage is for. Objects made there and never added simply go with the
    // drawing, so they must be plain data.
    template <class T, class... Args> static T* makeIn(ArxObjectArena& storage, Args&&... args)
    {
        T* made = ::new (storage.allocate(sizeof(T), alignof(T))) T(std::forward<Args>(args)...);
        static_cast<AcDbObject*>(made)->m_storage =
            ArxPlainData<T> ? AcDbObject::Storage::kDrawingPlain : AcDbObject::Storage::kDrawing;
        return made;
    }
    Acad::ErrorStatus openObject(AcDbObject*& object, AcDbObjectId id, AcDb::OpenMode mode, bool openErased)
    {
        object = nullptr;
        if (id.isNull())
            return Acad::eNullObjectId;
        AcDbObject* candidate = objectAt(id);
        if (!candidate)
            return Acad::eWrongDatabase;
        if (Acad::ErrorStatus es = candidate->open(mode, openErased); es != Acad::eOk)
            return es;
        ++m_openings;
        object = candidate;
        return Acad::eOk;
    }

    // The object of an id of this database, open or not; null for any other id.
    AcDbObject* objectAt(AcDbObjectId id) const
    {
        if (id.databaseSerial() != m_serial || id.index() >= m_records.size())
            return nullptr;
        return m_records[id.index()].object;
    }
    AcDbObjectId idFromHandle(Adesk::UInt64 handle) const;
    // Calls use(object) for each object of the drawing that is not erased, in
    // the order they joined it.
    template <class Use> void forEachObject(Use use) const
    {
        for (const Record& record : m_records)
            if (record.object && !record.object->isErased())
                use(*record.object);
    }
    // Objects added from now on without a handle get handles from this one
    // up (a drawing file's $HANDSEED); a seed below those in use is ignored.
    void setHandseed(Adesk::UInt64 seed)
    {
        if (seed > m_nextHandle)
            m_nextHandle = seed;
    }
    Adesk::UInt64 handleOf(AcDbObjectId id) const;
    // The handle the next object added without one gets.
    Adesk::UInt64 handseed() const { return m_nextHandle; }
    AcDbObjectId modelSpaceId() const { return m_modelSpaceId; }
    AcDbObjectId layerZeroId() const { return m_layerZeroId; }
    // How many openings of this database's objects are active.
    int openObjectCount() const { return m_openings; }

    // Room for this many objects in all, so that a large drawing is read
    // without regrowing the object list.
    void reserve(std::size_t objects);

    Adesk::UInt32 serial() const { return m_serial; }
    // The live database with that serial number, or null.
    static AcDbDatabase* fromSerial(Adesk::UInt32 serial);

  private:
    friend class AcDbObject;

    struct Record
    {
        AcDbObject* object;
        Adesk::UInt64 handle;
    };

    // The index of the record with the handle, or -1.
    long long indexOf(Adesk::UInt64 handle) const;
    // Whether this drawing's storage holds the memory at p.
    bool inStorage(const void* p);

    Adesk::UInt32 m_serial;
    // Declared before the records: their blocks go after every object is done.
    ArxObjectArena m_arena;
    std::deque<ArxObjectArena> m_storages;
    // The block that held the object added last: the next one is most
    // likely made in it too.
    ArxObjectArena::Block m_lastBlock;
    std::vector<Record> m_records;
    // The records whose objects are deleted with the drawing: those with
    // memory of their own or a destructor to run. The plain objects made in
    // the drawing's storage simply go with it.
    std::vector<Adesk::UInt32> m_deleted;
    // Handles are found without a hash in the usual cases: objects given the
    // next free handle come in handle order, and so do those that come with a
    // handle of their own from a drawing file written in handle order. Their
    // record indices are kept in that order for a binary search; handles
    // that come out of order are hashed.
    std::vector<Adesk::UInt32> m_numbered;
    std::vector<Adesk::UInt32> m_given;
    std::unordered_map<Adesk::UInt64, Adesk::UInt32> m_unordered;
    Adesk::UInt64 m_nextHandle = 1;
    AcDbObjectId m_blockTableId;
    AcDbObjectId m_layerTableId;
    AcDbObjectId m_modelSpaceId;
    AcDbObjectId m_layerZeroId;
    AcDbObjectId m_linetypeTableId;
    AcDbObjectId m_byBlockLinetype;
    AcDbObjectId m_byLayerLinetype;
    AcDbObjectId m_continuousLinetype;
    // Counted as openings start (addObject, openObject) and end (AcDbObject::close).
    int m_openings = 0;
};
