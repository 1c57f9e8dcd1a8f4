#include "AcEdCommandStack.h"

#include <algorithm>

#include "ArxNames.h"

namespace {

bool Given(const ACHAR* text)
{
    return text && *text;
}

} // namespace

// Keeps registered commands in one vector in order of registration. Lookups scan it from the end,
// so the newest registration wins. Names are compared with SameName. Adding and removing work per
// group, and lookup tries a local name, then a global name, then a global name after "_". The
// stack is a single static object.
Acad::ErrorStatus AcEdCommandStack::addCommand(const ACHAR* group, const ACHAR* globalName,
                                               const ACHAR* localName, Adesk::Int32 flags,
                                               AcRxFunctionPtr function)
{
    if (!Given(group) || !Given(globalName) || !function)
        return Acad::eInvalidInput;
    // A missing local name falls back to the global name, so the duplicate test below also guards
    // that fallback.
    const std::wstring local = Given(localName) ? localName : globalName;
    // Only the same group is checked, and global names are compared with global names and local
    // names with local ones. A global "LINE" in group "G" blocks a second global "LINE" in "G" but
    // not one in another group.
    const bool taken = std::ranges::any_of(m_commands, [&](const Command& command) {
        return SameName(command.group, group) &&
               (SameName(command.globalName, globalName) || SameName(command.localName, local));
    });
    if (taken)
        return Acad::eDuplicateKey;
    m_commands.push_back({group, globalName, local, flags, function});
    return Acad::eOk;
}

Acad::ErrorStatus AcEdCommandStack::removeCmd(const ACHAR* group, const ACHAR* globalName)
{
    if (!Given(group) || !Given(globalName))
        return Acad::eInvalidInput;
    const auto removed = std::erase_if(m_commands, [&](const Command& command) {
        return SameName(command.group, group) && SameName(command.globalName, globalName);
    });
    // erase_if returns the count removed, so zero means nothing matched.
    return removed ? Acad::eOk : Acad::eKeyNotFound;
}

Acad::ErrorStatus AcEdCommandStack::removeGroup(const ACHAR* group)
{
    if (!Given(group))
        return Acad::eInvalidInput;
    const auto removed =
        std::erase_if(m_commands, [&](const Command& command) { return SameName(command.group, group); });
    return removed ? Acad::eOk : Acad::eKeyNotFound;
}

template <class MATCH> const AcEdCommandStack::Command* AcEdCommandStack::findNewest(MATCH match) const
{
    // Searching in reverse returns the most recently added match.
    const auto found = std::find_if(m_commands.rbegin(), m_commands.rend(), match);
    return found == m_commands.rend() ? nullptr : &*found;
}

const AcEdCommandStack::Command* AcEdCommandStack::lookupGlobalCmd(std::wstring_view globalName) const
{
    return findNewest([&](const Command& command) { return SameName(command.globalName, globalName); });
}

const AcEdCommandStack::Command* AcEdCommandStack::lookupLocalCmd(std::wstring_view localName) const
{
    return findNewest([&](const Command& command) { return SameName(command.localName, localName); });
}

const AcEdCommandStack::Command* AcEdCommandStack::lookup(std::wstring_view typed) const
{
    // "'.LINE" is reduced to "LINE". An underscore is kept here and dropped only in the last step,
    // so "_LINE" is looked up as typed before "LINE" is tried as a global name.
    while (!typed.empty() && (typed.front() == L'.' || typed.front() == L'\''))
        typed.remove_prefix(1);
    if (typed.empty())
        return nullptr;
    if (const Command* command = lookupLocalCmd(typed))
        return command;
    if (const Command* command = lookupGlobalCmd(typed))
        return command;
    return typed.front() == L'_' ? lookupGlobalCmd(typed.substr(1)) : nullptr;
}

AcEdCommandStack* acedRegCmdsPtr()
{
    // Built on first call and shared by every caller after that.
    static AcEdCommandStack stack;
    return &stack;
}
