// A named record of a symbol table (a block or a layer).
#pragma once

#include <string>

#include "AcDbObject.h"

class AcDbSymbolTableRecord : public AcDbObject
{
    ARX_DECLARE_MEMBERS(AcDbSymbolTableRecord)

  public:
    // The name as a new text that the caller frees with acutDelString.
    Acad::ErrorStatus getName(ACHAR*& name) const;
    // The name as the record holds it; valid while the record is open.
    Acad::ErrorStatus getName(const ACHAR*& name) const;
    Acad::ErrorStatus setName(const ACHAR* name);

    // Host side: the name without copying.
    const ACHAR* name() const { return m_name.c_str(); }

  protected:
    AcDbSymbolTableRecord() = default;
    AcDbSymbolTableRecord(const AcDbSymbolTableRecord&) = default;

  private:
    std::wstring m_name;
};
