// A dialog resource as data: what a Windows .rc file says of a dialog.
#pragma once

#include "CString.h"
#include "WinTypes.h"

#include <vector>

enum class ControlKind {
    PushButton,
    DefPushButton,
    RadioButton,
    CheckBox,
    GroupBox,
    Static,
    Edit,
    ComboBox,
    ListBox,
    Slider
};

struct DialogControl
{
    int id = -1;
    ControlKind kind = ControlKind::Static;
    CString text;
    RECT rect = {0, 0, 0, 0};   // dialog units
    DWORD style = 0;            // WS_GROUP, WS_DISABLED, ES_READONLY, LBS_SORT, ...
    std::vector<CString> items; // initial combo box items, in order
};

struct DialogTemplate
{
    UINT id = 0;
    CString caption;
    RECT rect = {0, 0, 0, 0}; // dialog units
    CString fontName = L"MS Shell Dlg";
    int fontSize = 8;
    std::vector<DialogControl> controls;
};
