// Loads arbitrary bytes as a menu file, then inserts and removes pull-downs
// named from its groups and aliases: nothing may crash, and the menu bar
// only ever holds pull-downs of loaded groups.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "../common/MemoryFile.h"
#include "ArxMenus.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const CString path = fuzz::MemoryFile(data, size);
    if (path.IsEmpty())
        return 0;
    ArxMenus& menus = ArxMenus::instance();
    menus.clear();
    menus.load(path.str());
    for (const ArxMenus::Group& group : menus.groups())
        for (const ArxMenus::PullDown& pullDown : group.pullDowns)
            for (const std::wstring& alias : pullDown.aliases)
                if (!menus.menuCommand(L"P" + std::to_wstring(size % 12 + 1) + L"=+" + group.name + L"." +
                                       alias) &&
                    alias.find(L'.') == std::wstring::npos)
                    std::abort();
    for (const ArxMenus::BarEntry& entry : menus.menuBar())
        if (!menus.findGroup(entry.group))
            std::abort();
    while (menus.menuCommand(L"P1=-")) {
    }
    if (!menus.menuBar().empty())
        std::abort();
    return 0;
}
