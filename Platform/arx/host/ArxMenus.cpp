/*
 * Reads a menu file line by line into a Group, then puts it into the singleton's group list, and
 * keeps the menu bar as group and alias pairs that menuCommand edits. Each line is decoded from
 * UTF-8 with bad bytes escaped, then trimmed. A "***" header ends the current pull-down, and only
 * lines under a "***POP" header are kept. Unloading a group also drops its bar entries, and insert
 * adds entries only for loaded groups, so the bar names only groups that are loaded.
 */
#include "ArxMenus.h"

#include <algorithm>
#include <cwctype>
#include <fstream>

#include "ArxNames.h"
#include "Utf8.h"

namespace {

std::wstring_view Trimmed(std::wstring_view text)
{
    const auto space = [](wchar_t c) { return std::iswspace(static_cast<wint_t>(c)) != 0; };
    while (!text.empty() && space(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && space(text.back()))
        text.remove_suffix(1);
    return text;
}

bool StartsWithNoCase(std::wstring_view text, std::wstring_view prefix)
{
    return text.size() >= prefix.size() && SameName(text.substr(0, prefix.size()), prefix);
}

// "[label]macro" after an optional tag; a line without brackets is all macro.
ArxMenus::Item ParseItem(std::wstring_view line)
{
    const size_t open = line.find(L'[');
    // Without '[' the npos carries over to close, so a line with no brackets, or with a '[' and no
    // ']', is all macro.
    const size_t close = open == std::wstring_view::npos ? open : line.find(L']', open);
    if (close == std::wstring_view::npos)
        return {std::wstring(), std::wstring(line)};
    // The label is kept as written, the macro is trimmed, and any tag before '[' is dropped:
    // "ID_Line [Line]^C^C_line" gives label "Line" and macro "^C^C_line".
    return {std::wstring(line.substr(open + 1, close - open - 1)),
            std::wstring(Trimmed(line.substr(close + 1)))};
}

} // namespace

ArxMenus& ArxMenus::instance()
{
    static ArxMenus menus;
    return menus;
}

std::wstring ArxMenus::load(const std::wstring& path)
{
    // Binary mode keeps the '\r' of a CRLF line, and Trimmed strips it as white space.
    std::ifstream file(Utf8::Encode(path), std::ios::binary);
    if (!file)
        return L"Cannot open menu file \"" + path + L"\".";
    Group group;
    group.path = path;
    PullDown* pullDown = nullptr;
    std::string bytes;
    while (std::getline(file, bytes)) {
        const std::wstring decoded = Utf8::Decode(bytes, Utf8::Invalid::Escape);
        const std::wstring_view line = Trimmed(decoded);
        if (line.empty() || line.starts_with(L"//"))
            continue;
        if (line.starts_with(L"***")) {
            const std::wstring_view section = line.substr(3);
            // Every new section ends the pull-down being filled, so the lines of other sections
            // are skipped below.
            pullDown = nullptr;
            if (StartsWithNoCase(section, L"MENUGROUP="))
                group.name = Trimmed(section.substr(10));
            else if (StartsWithNoCase(section, L"POP"))
                pullDown = &group.pullDowns.emplace_back(PullDown{{std::wstring(section)}, {}, {}});
        } else if (!pullDown) {
            continue;
        } else if (line.starts_with(L"**")) {
            pullDown->aliases.emplace_back(Trimmed(line.substr(2)));
        } else if (pullDown->title.empty() && pullDown->items.empty()) {
            pullDown->title = ParseItem(line).label;
        } else {
            pullDown->items.push_back(ParseItem(line));
        }
    }
    // Only bad() counts, because getline reaching the end of the file sets eof and fail as it
    // normally does.
    if (file.bad())
        return L"Cannot read menu file \"" + path + L"\".";
    if (group.name.empty())
        return L"Menu file \"" + path + L"\" names no menu group.";
    // The old group goes only after the new file has parsed, so a failed load leaves it and its
    // bar entries in place.
    unload(group.name);
    m_groups.push_back(std::move(group));
    return {};
}

void ArxMenus::unload(std::wstring_view name)
{
    std::erase_if(m_groups, [&](const Group& group) { return SameName(group.name, name); });
    std::erase_if(m_bar, [&](const BarEntry& entry) { return SameName(entry.group, name); });
}

const ArxMenus::Group* ArxMenus::findGroup(std::wstring_view name) const
{
    const auto found =
        std::ranges::find_if(m_groups, [&](const Group& group) { return SameName(group.name, name); });
    return found == m_groups.end() ? nullptr : &*found;
}

bool ArxMenus::insert(size_t position, std::wstring_view name)
{
    // The last dot splits group from alias, so the group name may itself hold dots.
    const size_t dot = name.rfind(L'.');
    if (dot == std::wstring_view::npos)
        return false;
    const Group* group = findGroup(name.substr(0, dot));
    const std::wstring_view alias = name.substr(dot + 1);
    if (!group || !std::ranges::any_of(group->pullDowns, [&](const PullDown& pullDown) {
            return std::ranges::any_of(pullDown.aliases,
                                       [&](const std::wstring& each) { return SameName(each, alias); });
        }))
        return false;
    // A position past the end appends.
    position = std::min(position, m_bar.size());
    m_bar.insert(m_bar.begin() + static_cast<std::ptrdiff_t>(position),
                 BarEntry{group->name, std::wstring(alias)});
    return true;
}

bool ArxMenus::menuCommand(std::wstring_view command)
{
    const size_t equals = command.find(L'=');
    if (command.size() < 4 || (command[0] != L'P' && command[0] != L'p') ||
        equals == std::wstring_view::npos || equals < 2 || equals + 1 >= command.size())
        return false;
    size_t position = 0;
    for (wchar_t c : command.substr(1, equals - 1)) {
        // The check comes before the multiply, so position never exceeds 10009 and cannot
        // overflow.
        if (c < L'0' || c > L'9' || position > 1000)
            return false;
        position = position * 10 + static_cast<size_t>(c - L'0');
    }
    if (position == 0)
        return false;
    const std::wstring_view action = command.substr(equals + 1);
    if (action == L"-") {
        if (position > m_bar.size())
            return false;
        m_bar.erase(m_bar.begin() + static_cast<std::ptrdiff_t>(position - 1));
        return true;
    }
    // The action is not empty because equals + 1 < size. Anything but "-" or "+name" fails, and
    // the 1-based position becomes 0-based for insert.
    return action.front() == L'+' && insert(position - 1, action.substr(1));
}

void ArxMenus::clear()
{
    m_groups.clear();
    m_bar.clear();
}
