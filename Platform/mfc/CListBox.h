// A list box control: rows of text, unsorted unless its style says LBS_SORT.
#pragma once

#include "CWnd.h"

class CListBox : public CWnd
{
  public:
    int AddString(const wchar_t* text);
    int InsertString(int index, const wchar_t* text);
    int DeleteString(UINT index);
    void ResetContent();
    int GetCount() const;
    int GetText(int index, CString& text) const;
    int GetCurSel() const;
    int SetCurSel(int index);
};
