/*
 * Carries out one-line text actions on a running CDialog by reading and changing the Window tree
 * behind its m_hWnd. Apply trims the line and then either sets the control whose id comes before
 * '=' or clicks the control its caption names. It refuses unknown and disabled controls, and sends
 * buttons to Press and everything else through Take to a helper for that control kind. Most of
 * these helpers change the Window's state first and then tell the dialog with OnCmdMsg and the
 * matching notification code. Describe, Values and Rows read the root's direct children back out,
 * and like Apply they return without acting when the dialog has no Window.
 */
#include "DialogDriver.h"

#include "CDialog.h"
#include "CrtString.h"
#include "Window.h"

#include <algorithm>

namespace {

CString Caption(const CString& text)
{
    // Every '&' is dropped and blanks trimmed at both ends, so "&Save " and "Save" give the same
    // caption.
    CString caption(text);
    caption.Remove(L'&');
    return caption.Trim();
}

Window* DialogWindow(CDialog& dialog)
{
    return Window::FromHandle(dialog.m_hWnd);
}

// Accepts an optional leading '-' and decimal digits only: "-12" passes, while "", "-" and "+3"
// fail.
bool IsInteger(const CString& text)
{
    if (text.IsEmpty())
        return false;
    for (int i = text[0] == L'-' ? 1 : 0; i < text.GetLength(); ++i)
        if (text[i] < L'0' || text[i] > L'9')
            return false;
    // Rejects a lone "-", which the loop alone would let through.
    return text.GetLength() > (text[0] == L'-' ? 1 : 0);
}

// Check states, selection indexes and slider positions become decimal text; every other kind
// reports its text.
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
    // Ids of 0 or below and controls that hold no value (buttons and group frames) are left out.
    return control.id > 0 && control.control != ControlKind::PushButton &&
           control.control != ControlKind::DefPushButton && control.control != ControlKind::GroupBox;
}

// How a control took an action: done, refused (the reason given), or not
// an action a control of its kind takes.
enum class Taken { Yes, Refused, NotItsKind };

// The control a caption names: a control of that caption that is no label
// or group frame.
Window* ClickTarget(Window& root, const CString& caption)
{
    // The first matching child in order wins; labels and group frames are skipped, so a label with
    // a button's text cannot take its click.
    for (const auto& child : root.children())
        if (Caption(child->text).CompareNoCase(caption) == 0 && child->control != ControlKind::Static &&
            child->control != ControlKind::GroupBox)
            return child.get();
    return nullptr;
}

// A click on a radio button (or "<id>=1"): it alone of its group is checked.
Taken CheckRadio(CDialog& dialog, Window& radio, bool setting, CString value)
{
    // Only "1" sets a radio button, because unchecking happens by checking another member of its
    // group.
    if (setting && value.Trim() != L"1")
        return Taken::NotItsKind;
    // Every other member of the group is unchecked before the notification, so the handler already
    // sees the new state.
    for (Window* member : radio.RadioGroup())
        member->check = member == &radio ? BST_CHECKED : BST_UNCHECKED;
    dialog.OnCmdMsg(static_cast<UINT>(radio.id), BN_CLICKED);
    return Taken::Yes;
}

// A click toggles a check box; "<id>=0", 1 or 2 sets its state.
Taken SetCheck(CDialog& dialog, Window& box, bool setting, CString value)
{
    // A click toggles between checked and unchecked; a box in state 2 becomes checked.
    if (!setting)
        box.check = box.check == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED;
    else if (IsInteger(value.Trim()) && _wtoi(value) >= 0 && _wtoi(value) <= 2)
        box.check = _wtoi(value);
    else
        return Taken::NotItsKind;
    dialog.OnCmdMsg(static_cast<UINT>(box.id), BN_CLICKED);
    return Taken::Yes;
}

// "<id>=text" types the text into an edit that is not read-only.
Taken TypeText(CDialog& dialog, Window& edit, bool setting, const CString& value, CString& why)
{
    // A click on an edit changes nothing.
    if (!setting)
        return Taken::NotItsKind;
    if (edit.style & ES_READONLY) {
        why.Format(L"control %d is read-only", edit.id);
        return Taken::Refused;
    }
    // The whole text is replaced, not appended to, and EN_CHANGE follows.
    edit.text = value;
    dialog.OnCmdMsg(static_cast<UINT>(edit.id), EN_CHANGE);
    return Taken::Yes;
}

// "<id>=item" selects a combo or list item by its text (any case) or index.
Taken SelectItem(CDialog& dialog, Window& list, bool setting, CString choice, CString& why)
{
    if (!setting)
        return Taken::NotItsKind;
    choice.Trim();
    // A name match is tried before an index: with items Red, 2, Blue the choice "2" selects index
    // 1, not 2.
    auto named = std::find_if(list.items.begin(), list.items.end(),
                              [&](const CString& item) { return item.CompareNoCase(choice) == 0; });
    int index = named != list.items.end() ? static_cast<int>(named - list.items.begin())
                : IsInteger(choice)       ? _wtoi(choice)
                                          : -1;
    // An unknown name, or an index below zero or past the last item, is refused with the reason.
    if (index < 0 || index >= static_cast<int>(list.items.size())) {
        why.Format(L"control %d has no item \"%s\"", list.id, choice);
        return Taken::Refused;
    }
    list.selection = index;
    dialog.OnCmdMsg(static_cast<UINT>(list.id),
                    list.control == ControlKind::ComboBox ? CBN_SELCHANGE : LBN_SELCHANGE);
    return Taken::Yes;
}

// "<id>=n" moves a slider to n, kept within its range.
Taken MoveSlider(Window& slider, bool setting, CString value)
{
    if (!setting || !IsInteger(value.Trim()))
        return Taken::NotItsKind;
    // No notification is sent. Example: with range 0..10, "15" moves the slider to 10; _wtoi
    // saturates, so very long numbers still clamp.
    slider.position = std::clamp(_wtoi(value), slider.rangeMin, slider.rangeMax);
    return Taken::Yes;
}

// A click (setting false) or a value for the control, by its kind; push
// buttons take clicks alone (DialogDriver::Press).
Taken Take(CDialog& dialog, Window& target, bool setting, const CString& value, CString& why)
{
    switch (target.control) {
    case ControlKind::RadioButton:
        return CheckRadio(dialog, target, setting, value);
    case ControlKind::CheckBox:
        return SetCheck(dialog, target, setting, value);
    case ControlKind::Edit:
        return TypeText(dialog, target, setting, value, why);
    case ControlKind::ComboBox:
    case ControlKind::ListBox:
        return SelectItem(dialog, target, setting, value, why);
    case ControlKind::Slider:
        return MoveSlider(target, setting, value);
    default:
        return Taken::NotItsKind;
    }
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
    // An empty line, or a dialog without a window, is accepted and does nothing.
    if (action.IsEmpty() || !root)
        return true;
    // "Cancel" is caught before any lookup, so it ends the dialog even when no control has that
    // caption.
    if (caption.CompareNoCase(L"Cancel") == 0) {
        dialog.OnCancel();
        return true;
    }
    // "<id>=value" sets a control; anything else clicks the control it names.
    const int equals = action.Find(L'=');
    // Only an integer before '=' makes a setting: "Name=Bob" is a click on the caption "Name=Bob",
    // and a line starting with '=' is a click.
    const bool setting = equals > 0 && IsInteger(CString(action.Left(equals)).Trim());
    Window* target = setting ? root->Child(_wtoi(action.Left(equals))) : ClickTarget(*root, caption);
    // "OK" ends the dialog only when no control has that caption; otherwise that control is
    // clicked.
    if (!target && !setting && caption.CompareNoCase(L"OK") == 0) {
        dialog.OnOK();
        return true;
    }
    if (!target) {
        if (setting)
            why.Format(L"no control %d", _wtoi(action.Left(equals)));
        else
            why.Format(L"no control \"%s\"", action);
        return false;
    }
    if (!target->enabled) {
        why.Format(L"control %d is disabled", target->id);
        return false;
    }
    const bool button =
        target->control == ControlKind::PushButton || target->control == ControlKind::DefPushButton;
    // A value for a button reaches Take, which refuses it as NotItsKind.
    if (button && !setting) {
        Press(dialog, target->id);
        return true;
    }
    const Taken taken =
        Take(dialog, *target, setting, setting ? CString(action.Mid(equals + 1)) : CString(), why);
    if (taken == Taken::NotItsKind)
        why.Format(L"control %d cannot take \"%s\"", target->id, action);
    return taken == Taken::Yes;
}

void DialogDriver::Press(CDialog& dialog, int id)
{
    // OK and Cancel end the dialog through OnOK and OnCancel rather than as command messages.
    if (id == IDOK)
        dialog.OnOK();
    else if (id == IDCANCEL)
        dialog.OnCancel();
    else
        dialog.OnCmdMsg(static_cast<UINT>(id), BN_CLICKED);
}

CString DialogDriver::Describe(CDialog& dialog)
{
    Window* root = DialogWindow(dialog);
    CString text;
    if (!root)
        return text;
    // The first line is the dialog's title in brackets; each control line then starts with two
    // blanks and its id, such as "  1001 [x] Remember me".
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
            // Items are joined with " |" and the selection is marked, giving for example "  1002
            // choice: Red | Blue *".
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
            // Labels and group frames print their caption alone, without an id; those with empty
            // captions are left out.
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
