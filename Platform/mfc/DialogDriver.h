// Works a running dialog as a user would, from one line of text per action:
// a control's caption clicks it, "<id>=<value>" sets it, "OK" and "Cancel"
// end the dialog. What a user could not do (a disabled or unknown control,
// typing into a read-only field) is refused.
#pragma once

#include "CString.h"

#include <map>
#include <vector>

class CDialog;

class DialogDriver
{
  public:
    // Applies one action; false with the reason when it is refused.
    static bool Apply(CDialog& dialog, const CString& action, CString& why);
    static void Cancel(CDialog& dialog);
    // The dialog as text, one line per control, for a terminal or a script log.
    static CString Describe(CDialog& dialog);
    // Each control's value by id: check state, text, selection or position.
    static std::map<int, CString> Values(CDialog& dialog);
    // The rows of each list and combo box by id.
    static std::map<int, std::vector<CString>> Rows(CDialog& dialog);

  private:
    // A click on the push button id: OK and Cancel end the dialog.
    static void Press(CDialog& dialog, int id);
};
