/*
 * Implements the DDX_ functions on the Window objects behind a dialog. Each function finds its
 * control by id through CDataExchange::Control, which throws CUserException when the dialog or the
 * control is missing. It then copies one value in the direction m_bSaveAndValidate selects.
 * Loading clamps or checks values against what the control can show, while saving reads the
 * control's state as it stands.
 */
#include "CDataExchange.h"

#include "CDialog.h"
#include "Window.h"

#include <algorithm>

Window* CDataExchange::Control(int id)
{
    // A dialog without a window gives a null handle, so the lookup fails and the exchange stops.
    Window* dialog = Window::FromHandle(m_pDlgWnd ? m_pDlgWnd->m_hWnd : nullptr);
    Window* control = dialog ? dialog->Child(id) : nullptr;
    if (!control)
        Fail();
    return control;
}

void CDataExchange::Fail()
{
    throw CUserException();
}

void DDX_Radio(CDataExchange* pDX, int id, int& value)
{
    std::vector<Window*> group = pDX->Control(id)->RadioGroup();
    if (pDX->m_bSaveAndValidate) {
        // The value stays -1 when no button in the group is checked; if several are checked, the
        // first one wins.
        value = -1;
        for (size_t i = 0; i < group.size(); ++i)
            if (group[i]->check == BST_CHECKED) {
                value = static_cast<int>(i);
                break;
            }
        return;
    }
    for (size_t i = 0; i < group.size(); ++i)
        group[i]->check = static_cast<int>(i) == value ? BST_CHECKED : BST_UNCHECKED;
}

void DDX_Check(CDataExchange* pDX, int id, int& value)
{
    Window* control = pDX->Control(id);
    if (pDX->m_bSaveAndValidate)
        value = control->check;
    else
        control->check = value >= BST_UNCHECKED && value <= BST_INDETERMINATE ? value : BST_UNCHECKED;
}

void DDX_Text(CDataExchange* pDX, int id, CString& value)
{
    Window* control = pDX->Control(id);
    if (pDX->m_bSaveAndValidate)
        value = control->text;
    else if (control->text != value)
        control->text = value;
}

// An index into a control's rows: -1 (no selection) when out of range.
static int ValidIndex(const Window* control, int index)
{
    return index >= 0 && index < static_cast<int>(control->items.size()) ? index : -1;
}

void DDX_CBIndex(CDataExchange* pDX, int id, int& index)
{
    Window* control = pDX->Control(id);
    if (pDX->m_bSaveAndValidate)
        index = control->selection;
    else
        control->selection = ValidIndex(control, index);
}

void DDX_CBString(CDataExchange* pDX, int id, CString& value)
{
    Window* control = pDX->Control(id);
    if (pDX->m_bSaveAndValidate) {
        int at = ValidIndex(control, control->selection);
        // A valid selection gives that item's text. Otherwise the control's text is used, so a
        // typed value that is not in the list still comes back.
        value = at >= 0 ? control->items[static_cast<size_t>(at)] : control->text;
        return;
    }
    // Matching ignores case and selects the first match. The text is set to value as given, even
    // when it matches no item.
    auto found = std::find_if(control->items.begin(), control->items.end(),
                              [&](const CString& item) { return item.CompareNoCase(value) == 0; });
    control->selection =
        found == control->items.end() ? -1 : static_cast<int>(found - control->items.begin());
    control->text = value;
}

void DDX_LBIndex(CDataExchange* pDX, int id, int& index)
{
    // A list box keeps its rows and selection in the same fields as a combo box, so the combo-box
    // rule applies unchanged.
    DDX_CBIndex(pDX, id, index);
}

void DDX_Slider(CDataExchange* pDX, int id, int& value)
{
    Window* control = pDX->Control(id);
    if (pDX->m_bSaveAndValidate)
        value = control->position;
    else
        control->position = std::clamp(value, control->rangeMin, control->rangeMax);
}

void DDX_Control(CDataExchange* pDX, int id, CWnd& control)
{
    // A control object that is already attached is left alone, so repeated UpdateData calls bind
    // it only once.
    if (control.m_hWnd)
        return;
    // Called only for its check: a missing control throws before SubclassDlgItem runs.
    pDX->Control(id);
    control.SubclassDlgItem(static_cast<UINT>(id), pDX->m_pDlgWnd);
}
