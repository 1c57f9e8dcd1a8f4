#include "ArxLinetypeNames.h"

#include <mutex>
#include <unordered_set>

const std::wstring* ArxLinetypeNames::intern(std::wstring_view name)
{
    // Set nodes never move, so a kept name's address stays valid.
    static std::mutex guard;
    static std::unordered_set<std::wstring> names;
    const std::lock_guard lock(guard);
    return &*names.emplace(name).first;
}
