// A table of named records. Names are looked up without regard to case, as
// the drawing editor does.
#pragma once

#include <vector>

#include "AcDbSymbolTableRecord.h"

class AcDbSymbolTable : public AcDbObject
{
    ARX_DECLARE_MEMBERS(AcDbSymbolTable)

  public:
    // The id of the record with that name; erased records only when asked for.
    Acad::ErrorStatus getAt(const ACHAR* name, AcDbObjectId& id, bool getErasedRecord = false) const;
    bool has(const ACHAR* name) const;
    bool has(AcDbObjectId id) const;

    // Adds a new record (in no database) to the table; the table must be open
    // for write. The record stays open for write, and the caller closes it.
    Acad::ErrorStatus add(AcDbObjectId& id, AcDbSymbolTableRecord* record);

    // Host side: the record ids in the order they were added.
    const std::vector<AcDbObjectId>& recordIds() const { return m_records; }

  protected:
    AcDbSymbolTable() = default;

    // Opens the named record, which must be of the class RECORD.
    template <class RECORD>
    Acad::ErrorStatus openRecord(const ACHAR* name, RECORD*& record, AcDb::OpenMode mode,
                                 bool openErased) const;

  private:
    std::vector<AcDbObjectId> m_records;
};
