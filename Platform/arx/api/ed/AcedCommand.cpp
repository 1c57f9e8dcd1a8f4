/*
 * Collects acedCommand's replies as strings and carries out the one command it knows, MENULOAD,
 * through the menu service. It reports any other command on the console. acedMenuCmd hands menu
 * commands straight to the same service.
 */
#include "AcedCommand.h"

#include <cstdarg>
#include <string>
#include <vector>

#include "AdsTypes.h"
#include "ArxHost.h"
#include "ArxMenus.h"
#include "ArxNames.h"

namespace {

int MenuLoad(const std::vector<std::wstring>& replies)
{
    // The replies must be exactly the command name and the menu path.
    if (replies.size() != 2)
        return RTERROR;
    const std::wstring error = ArxMenus::instance().load(replies[1]);
    if (error.empty())
        return RTNORM;
    ArxHost::instance().console().print(error + L"\n");
    return RTERROR;
}

} // namespace

int acedCommand(int rtype, ...)
{
    std::vector<std::wstring> replies;
    va_list values;
    va_start(values, rtype);
    bool known = true;
    // Values are read only while their type is RTSTR. Any other type's size is unknown, so reading
    // must stop there.
    for (int type = rtype; type != RTNONE && known; type = va_arg(values, int)) {
        known = type == RTSTR;
        if (known) {
            const ACHAR* text = va_arg(values, const ACHAR*);
            // A null string becomes an empty reply, which keeps the reply positions in place.
            replies.emplace_back(text ? text : L"");
        }
    }
    va_end(values);
    if (!known || replies.empty())
        return RTERROR;
    std::wstring_view name = replies.front();
    // "._MENULOAD" and "_menuload" both reduce to a name that SameName compares with "MENULOAD".
    while (!name.empty() && (name.front() == L'.' || name.front() == L'_'))
        name.remove_prefix(1);
    if (SameName(name, L"MENULOAD"))
        return MenuLoad(replies);
    ArxHost::instance().console().print(L"Unknown command \"" + replies.front() + L"\".\n");
    return RTERROR;
}

int acedMenuCmd(const ACHAR* command)
{
    return command && ArxMenus::instance().menuCommand(command) ? RTNORM : RTERROR;
}
