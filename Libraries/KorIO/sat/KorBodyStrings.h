// The formatted records of one body of a SAT file, in the order they are
// written: each element is one whole record with its newline, the first the
// body record.
#pragma once

#include "CStringArray.h"
#include "WinBaseTypes.h"

class KorBodyStrings
{
  public:
    CStringArray m_strings;
};
