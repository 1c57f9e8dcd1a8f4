// Reading one reply of the command line: blanks around it, letter case,
// entity handles and typed points.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "AcGePoint3d.h"
#include "AdeskTypes.h"

class ArxReply
{
  public:
    static std::wstring trimmed(std::wstring_view text);
    static std::wstring upper(std::wstring_view text);
    // The value of a hexadecimal handle of 1 to 16 digits, or 0.
    static Adesk::UInt64 handle(std::wstring_view digits);
    // A point typed as "x,y" or "x,y,z" (z is then 0) of finite numbers.
    static std::optional<AcGePoint3d> point(std::wstring_view text);
};
