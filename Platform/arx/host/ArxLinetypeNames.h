// The linetype names that entities hold. Each distinct name is kept once,
// for the life of the process, so an entity refers to its name without
// owning it: entities have nothing to free, and a drawing lets the memory of
// the many it reads go at once (see ArxObjectArena). Drawings use few
// names.
#pragma once

#include <string>
#include <string_view>

class ArxLinetypeNames
{
  public:
    // The kept copy of the name; the same for equal names.
    static const std::wstring* intern(std::wstring_view name);
};
