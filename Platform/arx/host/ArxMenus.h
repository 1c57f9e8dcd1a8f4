// The host's menus: the menu groups loaded from menu files (".mnu") with
// their pull-down menus, and the menu bar that pull-downs are inserted into.
//
// A menu file holds sections "***NAME"; "***MENUGROUP=name" names its group.
// In a pull-down section ("***POPn") the lines "**alias" give the aliases
// the menu is known by (its section name is one too), the first item is the
// menu's title and the others its items: an optional tag, "[label]", then
// the macro. "//" starts a comment line.
#pragma once

#include <string>
#include <string_view>
#include <vector>

class ArxMenus
{
  public:
    struct Item
    {
        std::wstring label;
        std::wstring macro;
    };
    struct PullDown
    {
        std::vector<std::wstring> aliases;
        std::wstring title;
        std::vector<Item> items;
    };
    struct Group
    {
        std::wstring name;
        std::wstring path;
        std::vector<PullDown> pullDowns;
    };
    struct BarEntry
    {
        std::wstring group;
        std::wstring alias;
    };

    static ArxMenus& instance();

    // Loads a menu file; a group of the same name is replaced (and leaves
    // the menu bar). An empty text when loaded, otherwise the one-line error.
    std::wstring load(const std::wstring& path);
    // A menu-bar command: "P<n>=+<group>.<alias>" inserts that pull-down at
    // position n (1-based, the end at most); "P<n>=-" removes the one there.
    // False for anything else, an unknown group or alias, or no such entry.
    bool menuCommand(std::wstring_view command);

    const Group* findGroup(std::wstring_view name) const;
    const std::vector<Group>& groups() const { return m_groups; }
    const std::vector<BarEntry>& menuBar() const { return m_bar; }
    void clear();

  private:
    bool insert(size_t position, std::wstring_view name);
    void unload(std::wstring_view group);

    std::vector<Group> m_groups;
    std::vector<BarEntry> m_bar;
};
