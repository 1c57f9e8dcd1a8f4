// The vertex and face records of a polyline, in order. Records appended while
// the polyline is in no database are kept here and freed with it; when the
// polyline joins a database they join it too, owned by the polyline.
#pragma once

#include <cstddef>
#include <vector>

#include "AcDbObjectIterator.h"
#include "AcGePoint3d.h"
#include "AcadErrorStatus.h"

class AcDbEntity;
class AcDbVertex;

class PolylineRecords
{
  public:
    PolylineRecords() = default;
    PolylineRecords(const PolylineRecords&) = delete;
    PolylineRecords& operator=(const PolylineRecords&) = delete;
    ~PolylineRecords();

    // Takes a record (in no database) at the end. When the owner is in a
    // database the record joins it at once and is left open for write, for
    // the caller to close, as a database-resident append does.
    Acad::ErrorStatus append(const AcDbEntity& owner, AcDbVertex* record);
    // Room for that many records appended while the owner is in no database.
    void reserve(std::size_t records) { m_kept.reserve(records); }
    // Brings the kept records into the owner's database, closed, on the
    // owner's layer unless they have one there. A record the database
    // refuses stays kept (and is freed with the owner).
    void addToDatabase(const AcDbEntity& owner);

    // The records' ids in order; empty while the owner is in no database.
    AcDbObjectIterator* iterator() const;
    // The records in order, erased ones passed over, also while the owner
    // is in no database.
    std::vector<const AcDbVertex*> records(const AcDbEntity& owner) const;

  private:
    // Records that join the database one after another take consecutive
    // indexes there: such a run is kept as its first id and its length,
    // not as an id each.
    using Run = AcDbObjectIterator::Run;

    Acad::ErrorStatus addRecord(const AcDbEntity& owner, AcDbVertex* record);
    // Calls use(id) for each record's id in order.
    template <class Use> void forEachId(Use use) const
    {
        for (const Run& run : m_runs)
            for (Adesk::UInt32 k = 0; k < run.count; ++k)
                use(AcDbObjectId(run.first.databaseSerial(), run.first.index() + k));
    }

    std::vector<AcDbVertex*> m_kept;
    std::vector<Run> m_runs;
};
