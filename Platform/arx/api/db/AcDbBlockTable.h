// The table of blocks; it holds "*Model_Space" and "*Paper_Space".
#pragma once

#include "AcDbBlockTableRecord.h"
#include "AcDbSymbolTable.h"

// A symbol table of block records. Its extra getAt opens a record by name as an
// AcDbBlockTableRecord through openRecord, and can also open an erased one.
class AcDbBlockTable : public AcDbSymbolTable
{
    ARX_DECLARE_MEMBERS(AcDbBlockTable)

  public:
    AcDbBlockTable() = default;

    using AcDbSymbolTable::getAt;
    Acad::ErrorStatus getAt(const ACHAR* name, AcDbBlockTableRecord*& record, AcDb::OpenMode mode,
                            bool openErased = false) const
    {
        return openRecord(name, record, mode, openErased);
    }
};
