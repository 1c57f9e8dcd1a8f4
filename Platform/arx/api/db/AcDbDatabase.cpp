/*
 * Keeps a drawing's objects in one record list indexed by id, and finds handles by binary search
 * or a hash. Each database registers under a serial number that its ids carry, so fromSerial finds
 * it while it lives. The constructor builds the standard tables and records, and addObject takes
 * objects in and opens them for write, counting each opening. The destructor deletes the objects
 * that are not plain storage data and removes the serial.
 */
#include "AcDbDatabase.h"

#include <algorithm>
#include <cstdio>

#include "AcDbBlockTable.h"
#include "AcDbLayerTable.h"
#include "AcDbLinetypeTable.h"
#include "AcDbOpen.h"

ARX_DEFINE_MEMBERS(AcDbDatabase, AcRxObject, L"")

namespace {

// Every live database by serial, held in a function-local static so it exists before the first
// database is built.
std::unordered_map<Adesk::UInt32, AcDbDatabase*>& LiveDatabases()
{
    static std::unordered_map<Adesk::UInt32, AcDbDatabase*> databases;
    return databases;
}

// Starts at 1, so serial 0 never names a database.
Adesk::UInt32 NextSerial()
{
    static Adesk::UInt32 last = 0;
    return ++last;
}

// The record is closed once added, ending the write opening that adding starts.
AcDbObjectId AddRecord(AcDbSymbolTable& table, AcDbSymbolTableRecord* record, const ACHAR* name)
{
    record->setName(name);
    AcDbObjectId id;
    table.add(id, record);
    record->close();
    return id;
}

} // namespace

AcDbDatabase::AcDbDatabase() : m_serial(NextSerial())
{
    LiveDatabases()[m_serial] = this;

    auto* blocks = new AcDbBlockTable;
    // Tables are added with no owner.
    addObject(m_blockTableId, blocks, AcDbObjectId::kNull);
    m_modelSpaceId = AddRecord(*blocks, new AcDbBlockTableRecord, L"*Model_Space");
    AddRecord(*blocks, new AcDbBlockTableRecord, L"*Paper_Space");
    blocks->close();

    auto* layers = new AcDbLayerTable;
    addObject(m_layerTableId, layers, AcDbObjectId::kNull);
    m_layerZeroId = AddRecord(*layers, new AcDbLayerTableRecord, L"0");
    layers->close();

    auto* linetypes = new AcDbLinetypeTable;
    addObject(m_linetypeTableId, linetypes, AcDbObjectId::kNull);
    m_byBlockLinetype = AddRecord(*linetypes, new AcDbLinetypeTableRecord, L"ByBlock");
    m_byLayerLinetype = AddRecord(*linetypes, new AcDbLinetypeTableRecord, L"ByLayer");
    auto* continuous = new AcDbLinetypeTableRecord;
    continuous->setComments(L"Solid line");
    m_continuousLinetype = AddRecord(*linetypes, continuous, L"Continuous");
    linetypes->close();
}

AcDbDatabase::~AcDbDatabase()
{
    // Only a warning: the objects are still freed below.
    if (m_openings > 0)
        std::fprintf(stderr, "arx: %d object opening(s) still active when the drawing was closed\n",
                     m_openings);
    // Only records listed in m_deleted are deleted; plain objects in the drawing's storage go with
    // its memory.
    for (Adesk::UInt32 index : m_deleted)
        delete m_records[index].object;
    LiveDatabases().erase(m_serial);
    // Clears the fromSerial cache so that a later lookup cannot return this destroyed database.
    if (AcDbObjectId::s_last.serial == m_serial)
        AcDbObjectId::s_last = {};
}

AcDbDatabase* AcDbDatabase::fromSerial(Adesk::UInt32 serial)
{
    // Repeated lookups of one serial skip the hash through the single cached entry in
    // AcDbObjectId::s_last.
    if (serial != 0 && serial == AcDbObjectId::s_last.serial)
        return AcDbObjectId::s_last.database;
    auto found = LiveDatabases().find(serial);
    if (found == LiveDatabases().end())
        return nullptr;
    AcDbObjectId::s_last = {serial, found->second};
    return found->second;
}

Acad::ErrorStatus AcDbDatabase::getSymbolTable(AcDbBlockTable*& table, AcDb::OpenMode mode)
{
    return acdbOpenObject(table, m_blockTableId, mode);
}

Acad::ErrorStatus AcDbDatabase::getSymbolTable(AcDbLayerTable*& table, AcDb::OpenMode mode)
{
    return acdbOpenObject(table, m_layerTableId, mode);
}

Acad::ErrorStatus AcDbDatabase::getSymbolTable(AcDbLinetypeTable*& table, AcDb::OpenMode mode)
{
    return acdbOpenObject(table, m_linetypeTableId, mode);
}

Acad::ErrorStatus AcDbDatabase::addObject(AcDbObjectId& id, AcDbObject* object, AcDbObjectId ownerId,
                                          Adesk::UInt64 handle)
{
    if (!object)
        return Acad::eNullObjectPointer;
    if (!object->objectId().isNull())
        return Acad::eAlreadyInDb;
    // An object made in storage must come from this drawing's storage; an object with its own
    // memory may come from anywhere.
    if (object->m_storage != AcDbObject::Storage::kOwn && !inStorage(object))
        return Acad::eWrongDatabase;
    const bool numbered = handle == 0;
    if (numbered)
        handle = m_nextHandle;
    else if (indexOf(handle) >= 0)
        return Acad::eHandleExists;
    // Computed before the push: a given handle joins the sorted list only when it is above the
    // last given one. With 5 and 7 given, a later 6 goes to the hash.
    const bool inOrder = m_given.empty() || handle > m_records[m_given.back()].handle;
    const auto index = static_cast<Adesk::UInt32>(m_records.size());
    m_records.push_back({object, handle});
    if (object->m_storage != AcDbObject::Storage::kDrawingPlain)
        m_deleted.push_back(index);
    // Numbered handles come from m_nextHandle, which only grows, so m_numbered stays sorted.
    if (numbered)
        m_numbered.push_back(index);
    else if (inOrder)
        m_given.push_back(index);
    else
        m_unordered.emplace(handle, index);
    // A given handle moves the seed past itself: after handle 7, the next numbered object gets 8.
    if (handle >= m_nextHandle)
        m_nextHandle = handle + 1;
    // The object is left open for write, counted in m_openings until it is closed.
    object->m_id = AcDbObjectId(m_serial, index);
    object->m_ownerId = ownerId;
    object->m_writer = true;
    ++m_openings;
    id = object->m_id;
    object->addedToDatabase();
    return Acad::eOk;
}

long long AcDbDatabase::indexOf(Adesk::UInt64 handle) const
{
    const auto byHandle = [this](Adesk::UInt32 index, Adesk::UInt64 h) {
        return m_records[index].handle < h;
    };
    for (const std::vector<Adesk::UInt32>* ordered : {&m_numbered, &m_given}) {
        // The range check means lower_bound always lands on an element, so *at is never past the
        // end.
        if (ordered->empty() || handle < m_records[ordered->front()].handle ||
            handle > m_records[ordered->back()].handle)
            continue;
        const auto at = std::lower_bound(ordered->begin(), ordered->end(), handle, byHandle);
        if (m_records[*at].handle == handle)
            return *at;
    }
    const auto found = m_unordered.find(handle);
    return found == m_unordered.end() ? -1 : static_cast<long long>(found->second);
}

bool AcDbDatabase::inStorage(const void* p)
{
    if (m_lastBlock.holds(p))
        return true;
    // Tries the main storage, then each added storage, stopping at the first block that holds p.
    ArxObjectArena::Block block = m_arena.blockOf(p);
    for (auto storage = m_storages.begin(); !block.start && storage != m_storages.end(); ++storage)
        block = storage->blockOf(p);
    if (!block.start)
        return false;
    m_lastBlock = block;
    return true;
}

AcDbObjectId AcDbDatabase::idFromHandle(Adesk::UInt64 handle) const
{
    const long long index = indexOf(handle);
    // Null for a handle not in use.
    return index < 0 ? AcDbObjectId::kNull : AcDbObjectId(m_serial, static_cast<Adesk::UInt32>(index));
}

void AcDbDatabase::reserve(std::size_t objects)
{
    m_records.reserve(objects);
    m_numbered.reserve(objects);
    m_given.reserve(objects);
}

Adesk::UInt64 AcDbDatabase::handleOf(AcDbObjectId id) const
{
    // 0 for an id of another database or beyond the record list.
    return objectAt(id) ? m_records[id.index()].handle : 0;
}
