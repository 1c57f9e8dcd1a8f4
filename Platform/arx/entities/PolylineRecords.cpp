/*
 * Holds a polyline's records in one of two forms. While the owner has no object id, they are raw
 * pointers owned here; once they are added to the database, they are runs of consecutive ids.
 * append chooses the form by the owner's state, addToDatabase moves the kept records over when the
 * owner joins, and records() reads whichever form applies.
 */
#include "PolylineRecords.h"

#include <utility>

#include "AcDbDatabase.h"
#include "AcDbVertex.h"

PolylineRecords::~PolylineRecords()
{
    // Only the records still kept are deleted here; the ones added to the database belong to it.
    for (AcDbVertex* record : m_kept)
        delete record;
}

Acad::ErrorStatus PolylineRecords::append(const AcDbEntity& owner, AcDbVertex* record)
{
    if (!record)
        return Acad::eNullEntityPointer;
    if (!record->objectId().isNull())
        return Acad::eAlreadyInDb;
    if (owner.objectId().isNull()) {
        m_kept.push_back(record);
        return Acad::eOk;
    }
    return addRecord(owner, record);
}

void PolylineRecords::addToDatabase(const AcDbEntity& owner)
{
    std::vector<AcDbVertex*> kept;
    // m_kept is emptied first, so a record the database refuses can be pushed back onto it during
    // the loop.
    kept.swap(m_kept);
    for (AcDbVertex* record : kept) {
        if (addRecord(owner, record) == Acad::eOk)
            record->close();
        else
            m_kept.push_back(record);
    }
}

Acad::ErrorStatus PolylineRecords::addRecord(const AcDbEntity& owner, AcDbVertex* record)
{
    AcDbDatabase* db = owner.database();
    // A record whose layer belongs to another database takes the owner's layer.
    if (record->layerId().database() != db)
        record->setLayer(owner.layerId());
    AcDbObjectId id;
    if (Acad::ErrorStatus es = db->addObject(id, record, owner.objectId()); es != Acad::eOk)
        return es;
    // For example, a run starting at index 40 with a count of 3 covers 40 to 42: id 43 raises the
    // count to 4, while id 45, or one from another database, starts a new run.
    if (!m_runs.empty()) {
        Run& last = m_runs.back();
        if (id.databaseSerial() == last.first.databaseSerial() &&
            id.index() == last.first.index() + last.count) {
            ++last.count;
            return Acad::eOk;
        }
    }
    m_runs.push_back({id, 1});
    return Acad::eOk;
}

AcDbObjectIterator* PolylineRecords::iterator() const
{
    return new AcDbObjectIterator(m_runs);
}

std::vector<const AcDbVertex*> PolylineRecords::records(const AcDbEntity& owner) const
{
    if (owner.objectId().isNull())
        return {m_kept.begin(), m_kept.end()};
    std::vector<const AcDbVertex*> live;
    const AcDbDatabase* db = owner.database();
    forEachId([&](AcDbObjectId id) {
        // The cast gives null for an object that is not a vertex, and erased records are skipped
        // as well.
        if (const auto* record = AcDbVertex::cast(db->objectAt(id)); record && !record->isErased())
            live.push_back(record);
    });
    return live;
}
