// Dialog data exchange: moves values between a dialog's members and its
// controls, with MFC's rules, in both directions.
#pragma once

#include "CString.h"
#include "WinTypes.h"

class CDialog;
class CWnd;
class Window;

// Thrown by CDataExchange::Fail to stop an exchange; UpdateData catches it.
class CUserException
{
};

class CDataExchange
{
  public:
    CDataExchange(CDialog* dialog, BOOL saveAndValidate)
        : m_bSaveAndValidate(saveAndValidate), m_pDlgWnd(dialog)
    {
    }

    // The control with this id; fails the exchange when there is none.
    Window* Control(int id);
    [[noreturn]] void Fail();

    BOOL m_bSaveAndValidate;
    CDialog* m_pDlgWnd;
};

// The radio group that starts with control id: save gives the index among
// its radio buttons of the one checked, -1 when none is; load checks the
// button of that index and unchecks the rest (none for a value out of range).
void DDX_Radio(CDataExchange* pDX, int id, int& value);
// A check box: 0 unchecked, 1 checked, 2 indeterminate.
void DDX_Check(CDataExchange* pDX, int id, int& value);
// An edit or static text; load changes the control only when the text differs.
void DDX_Text(CDataExchange* pDX, int id, CString& value);
// A combo box selection index, -1 for none.
void DDX_CBIndex(CDataExchange* pDX, int id, int& index);
// A combo box selection as its item text.
void DDX_CBString(CDataExchange* pDX, int id, CString& value);
// A list box selection index, -1 for none.
void DDX_LBIndex(CDataExchange* pDX, int id, int& index);
// A slider position; loading clamps it to the slider's range.
void DDX_Slider(CDataExchange* pDX, int id, int& value);
// Binds a control object (a CListBox, ...) to the control, once.
void DDX_Control(CDataExchange* pDX, int id, CWnd& control);
