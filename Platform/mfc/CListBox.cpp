#include "CListBox.h"

#include "Window.h"

#include <algorithm>

int CListBox::AddString(const wchar_t* text)
{
    Window* w = window();
    if (!w)
        return LB_ERR;
    CString row(text);
    auto at = w->items.end();
    if (w->style & LBS_SORT)
        at = std::upper_bound(w->items.begin(), w->items.end(), row,
                              [](const CString& a, const CString& b) { return a.CompareNoCase(b) < 0; });
    return static_cast<int>(w->items.insert(at, row) - w->items.begin());
}

int CListBox::InsertString(int index, const wchar_t* text)
{
    Window* w = window();
    if (!w || index > static_cast<int>(w->items.size()))
        return LB_ERR;
    size_t at = index < 0 ? w->items.size() : static_cast<size_t>(index);
    w->items.insert(w->items.begin() + static_cast<std::ptrdiff_t>(at), CString(text));
    return static_cast<int>(at);
}

int CListBox::DeleteString(UINT index)
{
    Window* w = window();
    if (!w || index >= w->items.size())
        return LB_ERR;
    w->items.erase(w->items.begin() + index);
    if (w->selection >= static_cast<int>(w->items.size()))
        w->selection = -1;
    return static_cast<int>(w->items.size());
}

void CListBox::ResetContent()
{
    if (Window* w = window()) {
        w->items.clear();
        w->selection = -1;
    }
}

int CListBox::GetCount() const
{
    Window* w = window();
    return w ? static_cast<int>(w->items.size()) : LB_ERR;
}

int CListBox::GetText(int index, CString& text) const
{
    Window* w = window();
    if (!w || index < 0 || index >= static_cast<int>(w->items.size()))
        return LB_ERR;
    text = w->items[static_cast<size_t>(index)];
    return text.GetLength();
}

int CListBox::GetCurSel() const
{
    Window* w = window();
    return w ? w->selection : LB_ERR;
}

int CListBox::SetCurSel(int index)
{
    Window* w = window();
    if (!w)
        return LB_ERR;
    bool valid = index >= 0 && index < static_cast<int>(w->items.size());
    w->selection = valid ? index : -1;
    return valid ? index : LB_ERR;
}
