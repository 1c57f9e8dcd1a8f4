// The table of layers; it always holds layer "0".
#pragma once

#include "AcDbLayerTableRecord.h"
#include "AcDbSymbolTable.h"

class AcDbLayerTable : public AcDbSymbolTable
{
    ARX_DECLARE_MEMBERS(AcDbLayerTable)

  public:
    AcDbLayerTable() = default;

    using AcDbSymbolTable::getAt;
    // Opens the named record typed as a layer; the using declaration keeps the base getAt
    // overloads visible beside this one, which only forwards to openRecord.
    Acad::ErrorStatus getAt(const ACHAR* name, AcDbLayerTableRecord*& record, AcDb::OpenMode mode,
                            bool openErased = false) const
    {
        return openRecord(name, record, mode, openErased);
    }
};
