// What a front end showed the user, and what came back: one entry of the
// record a queued front end keeps.
#pragma once

#include "CString.h"
#include "WinTypes.h"

#include <map>
#include <vector>

struct ShownItem
{
    enum class Kind { Dialog, MessageBox, FileDialog, Password, ProgressBegin, ProgressUpdate, ProgressEnd };

    Kind kind = Kind::Dialog;
    UINT id = 0;     // dialog template id, or message box type
    CString caption; // dialog caption, message box caption, password or progress title
    CString text;    // message box text, password prompt, file dialog filter
    HWND owner = nullptr;
    std::map<int, CString> values;            // dialog controls when shown
    std::map<int, CString> finalValues;       // and when the dialog ended
    std::map<int, std::vector<CString>> rows; // list and combo rows when the dialog ended
    std::vector<CString> refused;             // actions the user could not do
    INT_PTR result = 0;                       // dialog result or button chosen
    CString answer;                           // file path or password given
    double fraction = 0;                      // progress done, 0..1
};
