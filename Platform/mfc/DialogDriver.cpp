#include "DialogDriver.h"

#include "CDialog.h"
#include "CrtString.h"
#include "Window.h"

#include <algorithm>

namespace {

CString Caption(const CString& text)
{
    CString caption(text);
    caption.Remove(L'&');
    return caption.Trim();
}

Window* DialogWindow(CDialog& dialog)
{
    return Window::FromHandle(dialog.m_hWnd);
}

bool IsInteger(const CString& text)
{
    if (text.IsEmpty())
        return false;
    for (int i = text[0] == L'-' ? 1 : 0; i < text.GetLength(); ++i)
        if (text[i] < L'0' || text[i] > L'9')
            return false;
    return text.GetLength() > (text[0] == L'-' ? 1 : 0);
}

CString Value(const Window& control)
{
    CString value;
    switch (control.control) {
    case ControlKind::RadioButton:
    case ControlKind::CheckBox:
        value.Format(L"%d", control.check);
        break;
    case ControlKind::ComboBox:
    case ControlKind::ListBox:
        value.Format(L"%d", control.selection);
        break;
    case ControlKind::Slider:
        value.Format(L"%d", control.position);
        break;
    default:
        value = control.text;
    }
    return value;
}

bool HasValue(const Window& control)
{
    return control.id > 0 && control.control != ControlKind::PushButton &&
           control.control != ControlKind::DefPushButton && control.control != ControlKind::GroupBox;
}

} // namespace

void DialogDriver::Cancel(CDialog& dialog)
{
    dialog.OnCancel();
}

bool DialogDriver::Apply(CDialog& dialog, const CString& line, CString& why)
{
    CString action(line);
    action.Trim();
    CString caption = Caption(action);
    Window* root = DialogWindow(dialog);
    if (action.IsEmpty() || !root)
        return true;
    if (caption.CompareNoCase(L"Cancel") == 0) {
        dialog.OnCancel();
        return true;
    }
    Window* target = nullptr;
    CString value;
    bool setting = false;
    int equals = action.Find(L'=');
    if (equals > 0 && IsInteger(CString(action.Left(equals)).Trim())) {
        int id = _wtoi(action.Left(equals));
        target = root->Child(id);
        value = action.Mid(equals + 1);
        setting = true;
        if (!target) {
            why.Format(L"no control %d", id);
            return false;
        }
    } else {
        for (const auto& child : root->children())
            if (Caption(child->text).CompareNoCase(caption) == 0 && child->control != ControlKind::Static &&
                child->control != ControlKind::GroupBox) {
                target = child.get();
                break;
            }
        if (!target && caption.CompareNoCase(L"OK") == 0) {
            dialog.OnOK();
            return true;
        }
        if (!target) {
            why.Format(L"no control \"%s\"", action);
            return false;
        }
    }
    if (!target->enabled) {
        why.Format(L"control %d is disabled", target->id);
        return false;
    }
    int id = target->id;
    switch (target->control) {
    case ControlKind::PushButton:
    case ControlKind::DefPushButton:
        if (setting)
            break;
        if (id == IDOK)
            dialog.OnOK();
        else if (id == IDCANCEL)
            dialog.OnCancel();
        else
            dialog.OnCmdMsg(static_cast<UINT>(id), BN_CLICKED);
        return true;
    case ControlKind::RadioButton:
        if (setting && value.Trim() != L"1")
            break;
        for (Window* member : target->RadioGroup())
            member->check = member == target ? BST_CHECKED : BST_UNCHECKED;
        dialog.OnCmdMsg(static_cast<UINT>(id), BN_CLICKED);
        return true;
    case ControlKind::CheckBox:
        if (!setting)
            target->check = target->check == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED;
        else if (IsInteger(value.Trim()) && _wtoi(value) >= 0 && _wtoi(value) <= 2)
            target->check = _wtoi(value);
        else
            break;
        dialog.OnCmdMsg(static_cast<UINT>(id), BN_CLICKED);
        return true;
    case ControlKind::Edit:
        if (!setting)
            break;
        if (target->style & ES_READONLY) {
            why.Format(L"control %d is read-only", id);
            return false;
        }
        target->text = value;
        dialog.OnCmdMsg(static_cast<UINT>(id), EN_CHANGE);
        return true;
    case ControlKind::ComboBox:
    case ControlKind::ListBox: {
        if (!setting)
            break;
        CString choice(value);
        choice.Trim();
        auto named = std::find_if(target->items.begin(), target->items.end(),
                                  [&](const CString& item) { return item.CompareNoCase(choice) == 0; });
        int index = named != target->items.end() ? static_cast<int>(named - target->items.begin())
                    : IsInteger(choice)          ? _wtoi(choice)
                                                 : -1;
        if (index < 0 || index >= static_cast<int>(target->items.size())) {
            why.Format(L"control %d has no item \"%s\"", id, choice);
            return false;
        }
        target->selection = index;
        dialog.OnCmdMsg(static_cast<UINT>(id),
                        target->control == ControlKind::ComboBox ? CBN_SELCHANGE : LBN_SELCHANGE);
        return true;
    }
    case ControlKind::Slider:
        if (!setting || !IsInteger(value.Trim()))
            break;
        target->position = std::clamp(_wtoi(value), target->rangeMin, target->rangeMax);
        return true;
    default:
        break;
    }
    why.Format(L"control %d cannot take \"%s\"", id, action);
    return false;
}

CString DialogDriver::Describe(CDialog& dialog)
{
    Window* root = DialogWindow(dialog);
    CString text;
    if (!root)
        return text;
    text.Format(L"[%s]\n", root->text);
    for (const auto& child : root->children()) {
        const Window& c = *child;
        CString caption = Caption(c.text);
        CString state = c.enabled ? CString() : CString(L" (disabled)");
        switch (c.control) {
        case ControlKind::PushButton:
        case ControlKind::DefPushButton:
            text.AppendFormat(L"  %d [%s]%s\n", c.id, caption, state);
            break;
        case ControlKind::RadioButton:
            text.AppendFormat(L"  %d (%c) %s%s\n", c.id, c.check ? L'*' : L' ', caption, state);
            break;
        case ControlKind::CheckBox:
            text.AppendFormat(L"  %d [%c] %s%s\n", c.id, c.check ? L'x' : L' ', caption, state);
            break;
        case ControlKind::Edit:
            text.AppendFormat(L"  %d edit \"%s\"%s%s\n", c.id, c.text,
                              (c.style & ES_READONLY) ? L" (read-only)" : L"", state);
            break;
        case ControlKind::ComboBox:
        case ControlKind::ListBox: {
            text.AppendFormat(L"  %d %s:", c.id, c.control == ControlKind::ComboBox ? L"choice" : L"list");
            for (size_t i = 0; i < c.items.size(); ++i)
                text.AppendFormat(L"%s %s%s", i ? L" |" : L"", c.items[i],
                                  static_cast<int>(i) == c.selection ? L" *" : L"");
            text.AppendFormat(L"%s\n", state);
            break;
        }
        case ControlKind::Slider:
            text.AppendFormat(L"  %d slider %d..%d = %d%s\n", c.id, c.rangeMin, c.rangeMax, c.position,
                              state);
            break;
        default:
            if (!caption.IsEmpty())
                text.AppendFormat(L"  %s\n", caption);
        }
    }
    return text;
}

std::map<int, CString> DialogDriver::Values(CDialog& dialog)
{
    std::map<int, CString> values;
    if (Window* root = DialogWindow(dialog))
        for (const auto& child : root->children())
            if (HasValue(*child))
                values[child->id] = Value(*child);
    return values;
}

std::map<int, std::vector<CString>> DialogDriver::Rows(CDialog& dialog)
{
    std::map<int, std::vector<CString>> rows;
    if (Window* root = DialogWindow(dialog))
        for (const auto& child : root->children())
            if (child->control == ControlKind::ListBox || child->control == ControlKind::ComboBox)
                rows[child->id] = child->items;
    return rows;
}
