/*
 * Keeps list box rows in the Window behind the handle; each call returns LB_ERR, or does nothing,
 * when the object has no live window.
 */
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
    // upper_bound puts a row after any rows equal to it ignoring case, so equal rows keep the
    // order they were added in.
    if (w->style & LBS_SORT)
        at = std::upper_bound(w->items.begin(), w->items.end(), row,
                              [](const CString& a, const CString& b) { return a.CompareNoCase(b) < 0; });
    return static_cast<int>(w->items.insert(at, row) - w->items.begin());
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

