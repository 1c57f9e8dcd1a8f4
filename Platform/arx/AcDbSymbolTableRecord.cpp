/*
 * Implements a base record holding a name, which is handed out either as a new copy or as a
 * pointer into the record's own storage.
 */
#include "AcDbSymbolTableRecord.h"

#include "AdsResbuf.h"

ARX_DEFINE_MEMBERS(AcDbSymbolTableRecord, AcDbObject, L"")

Acad::ErrorStatus AcDbSymbolTableRecord::getName(ACHAR*& name) const
{
    // The caller receives a fresh string; a failed allocation reports eOutOfMemory.
    return acutNewString(m_name.c_str(), name) == RTNORM ? Acad::eOk : Acad::eOutOfMemory;
}

Acad::ErrorStatus AcDbSymbolTableRecord::getName(const ACHAR*& name) const
{
    // The pointer stays valid only until the name changes or the record is destroyed.
    name = m_name.c_str();
    return Acad::eOk;
}

Acad::ErrorStatus AcDbSymbolTableRecord::setName(const ACHAR* name)
{
    if (Acad::ErrorStatus es = assertWriteEnabled(); es != Acad::eOk)
        return es;
    // A null or empty name is refused after the write check, keeping the old name.
    if (!name || !*name)
        return Acad::eInvalidSymbolTableName;
    m_name = name;
    return Acad::eOk;
}
