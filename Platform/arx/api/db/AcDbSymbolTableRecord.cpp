#include "AcDbSymbolTableRecord.h"

#include <cwchar>

#include "AdsResbuf.h"

namespace {

// A name of 1 to 255 characters without control characters or any of
// < > / \ " : ; ? * | , = `. A leading '*' marks the drawing's own blocks
// ("*Model_Space", anonymous blocks) and is allowed.
bool IsValidName(const ACHAR* name)
{
    const std::size_t length = std::wcslen(name);
    if (length == 0 || length > 255)
        return false;
    for (std::size_t i = 0; i < length; ++i) {
        const wchar_t c = name[i];
        if (c < 0x20 || (c == L'*' && i > 0) || std::wcschr(L"<>/\\\":;?|,=`", c))
            return false;
    }
    return true;
}

} // namespace

ARX_DEFINE_MEMBERS(AcDbSymbolTableRecord, AcDbObject, L"")

Acad::ErrorStatus AcDbSymbolTableRecord::getName(ACHAR*& name) const
{
    return acutNewString(m_name.c_str(), name) == RTNORM ? Acad::eOk : Acad::eOutOfMemory;
}

Acad::ErrorStatus AcDbSymbolTableRecord::getName(const ACHAR*& name) const
{
    name = m_name.c_str();
    return Acad::eOk;
}

Acad::ErrorStatus AcDbSymbolTableRecord::setName(const ACHAR* name)
{
    if (Acad::ErrorStatus es = assertWriteEnabled(); es != Acad::eOk)
        return es;
    if (!name || !IsValidName(name))
        return Acad::eInvalidSymbolTableName;
    m_name = name;
    return Acad::eOk;
}
