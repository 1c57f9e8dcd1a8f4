#pragma once

#include "CString.h"
#include "CWnd.h"

// A message box with a check box below its text, by default the offer
// "Do not show again".
class KorCheckMessageBox
{
  public:
    explicit KorCheckMessageBox(CWnd* parent = nullptr, CString checkText = L"Do not show again");

    CWnd* GetParentWnd() const { return m_parent; }
    const CString& GetCheckText() const { return m_checkText; }

  private:
    CWnd* m_parent;
    CString m_checkText;
};
