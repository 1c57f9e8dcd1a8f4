// Lets test failures show a CString as its text.
#pragma once

#include "mfc.h"

#include <ostream>

inline void PrintTo(const CString& text, std::ostream* out)
{
    *out << '"' << Utf8::Encode(text.str()) << '"';
}
