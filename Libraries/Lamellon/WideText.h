// Wide strings of the toolkit's callers as UTF-8 bytes.
#pragma once

#include <string>

class WideText
{
  public:
    // nullptr is the empty string; values that are no code point become U+FFFD.
    static std::string ToUtf8(const wchar_t* text);
};
