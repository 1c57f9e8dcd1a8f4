// MFC's array of strings (copyable here, unlike MFC's).
#pragma once

#include "CArray.h"
#include "CString.h"

class CStringArray : public CArray<CString, const CString&>
{
  public:
    using CArray::Add;
    int Add(const wchar_t* text) { return CArray::Add(CString(text)); }
};
