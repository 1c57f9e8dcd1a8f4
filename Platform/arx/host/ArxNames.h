// Names of commands, menu groups and aliases compare without regard to case.
#pragma once

#include <algorithm>
#include <cwctype>
#include <string_view>

inline bool SameName(std::wstring_view a, std::wstring_view b)
{
    return std::ranges::equal(a, b, [](wchar_t x, wchar_t y) {
        return std::towupper(static_cast<wint_t>(x)) == std::towupper(static_cast<wint_t>(y));
    });
}
