/*
 * Holds a polyline's vertex records until their owner is in a database, then adds each of them
 * with that owner and keeps their ids for iterator(). Records kept before that belong to this
 * object, and the destructor deletes any that were never added.
 */
#include "PolylineRecords.h"

#include "AcDbDatabase.h"
#include "AcDbVertex.h"

PolylineRecords::~PolylineRecords()
{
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

Acad::ErrorStatus PolylineRecords::addToDatabase(const AcDbEntity& owner)
{
    std::vector<AcDbVertex*> kept;
    // Swapped out so that a failure puts back only the records not yet added; the records before
    // index i are already in the database and closed.
    kept.swap(m_kept);
    for (std::size_t i = 0; i < kept.size(); ++i) {
        if (Acad::ErrorStatus es = addRecord(owner, kept[i]); es != Acad::eOk) {
            m_kept.assign(kept.begin() + static_cast<std::ptrdiff_t>(i), kept.end());
            return es;
        }
        kept[i]->close();
    }
    return Acad::eOk;
}

Acad::ErrorStatus PolylineRecords::addRecord(const AcDbEntity& owner, AcDbVertex* record)
{
    AcDbDatabase* db = owner.database();
    // A layer from another database is replaced by the owner's layer.
    if (record->layerId().database() != db)
        record->setLayer(owner.layerId());
    AcDbObjectId id;
    if (Acad::ErrorStatus es = db->addObject(id, record, owner.objectId()); es != Acad::eOk)
        return es;
    m_ids.push_back(id);
    return Acad::eOk;
}

AcDbObjectIterator* PolylineRecords::iterator() const
{
    // Returns a newly allocated iterator over the ids of the added records.
    return new AcDbObjectIterator(m_ids);
}
