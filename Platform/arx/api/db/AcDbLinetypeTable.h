// The table of linetypes; it always holds "ByBlock", "ByLayer" and "Continuous".
#pragma once

#include "AcDbLinetypeTableRecord.h"
#include "AcDbSymbolTable.h"

class AcDbLinetypeTable : public AcDbSymbolTable
{
    ARX_DECLARE_MEMBERS(AcDbLinetypeTable)

  public:
    AcDbLinetypeTable() = default;

    using AcDbSymbolTable::getAt;
    Acad::ErrorStatus getAt(const ACHAR* name, AcDbLinetypeTableRecord*& record, AcDb::OpenMode mode,
                            bool openErased = false) const
    {
        return openRecord(name, record, mode, openErased);
    }
};
