// printf-style formatting with the wide-format meaning of the Windows C run
// time: %s (and %ls, %ws) takes a wide string, %S and %hs a narrow one, %c a
// character. Numbers never depend on the process locale ('.' always).
// A conversion whose argument is missing or of the wrong kind is copied to
// the output as written instead of reading anything.
#pragma once

#include "FormatArg.h"

#include <span>
#include <string>
#include <string_view>

class Formatter
{
  public:
    static void Append(std::wstring& out, std::wstring_view format, std::span<const FormatArg> args);
    static std::wstring Format(std::wstring_view format, std::span<const FormatArg> args);
};
