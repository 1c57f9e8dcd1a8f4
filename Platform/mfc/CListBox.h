// A list box control: rows of text, unsorted unless its style says LBS_SORT.
#pragma once

#include "CWnd.h"

class CListBox : public CWnd
{
  public:
    int AddString(const wchar_t* text);
    void ResetContent();
    int GetCount() const;
};
