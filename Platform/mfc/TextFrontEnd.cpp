/*
 * Serves every front-end request as lines of text. Each request fills a ShownItem, prints a
 * prompt, calls Asking before reading, reads through the virtual ReadLine or ReadSecret, and hands
 * the finished item to Shown. Subclasses can therefore swap the input and capture what was shown
 * without touching the request logic. Dialogs loop until DialogDriver ends them or input runs out.
 * The three progress calls share the title, last percentage and fraction kept in members.
 */
#include "TextFrontEnd.h"

#include "CDialog.h"
#include "DialogDriver.h"
#include "Utf8.h"

#include <algorithm>
#include <iostream>
#include <string>
#include <termios.h>
#include <unistd.h>

namespace {

struct Button
{
    const wchar_t* name;
    int result;
};

// The buttons of a message box type, the one taken at end of input last.
std::vector<Button> Buttons(UINT type)
{
    // Only the type bits pick the buttons; icon and default-button flags are masked off. For
    // example, MB_YESNOCANCEL at end of input gives IDCANCEL.
    switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL:
        return {{L"OK", IDOK}, {L"Cancel", IDCANCEL}};
    case MB_ABORTRETRYIGNORE:
        return {{L"Retry", IDRETRY}, {L"Ignore", IDIGNORE}, {L"Abort", IDABORT}};
    case MB_YESNOCANCEL:
        return {{L"Yes", IDYES}, {L"No", IDNO}, {L"Cancel", IDCANCEL}};
    case MB_YESNO:
        return {{L"Yes", IDYES}, {L"No", IDNO}};
    case MB_RETRYCANCEL:
        return {{L"Retry", IDRETRY}, {L"Cancel", IDCANCEL}};
    // MB_OK and any unknown type get a single OK button, which MessageBox prints without waiting
    // for an answer.
    default:
        return {{L"OK", IDOK}};
    }
}

// Echo off on standard input for the life of the object, when it is a terminal.
class EchoOff
{
  public:
    explicit EchoOff(bool wanted)
    {
        // Nothing changes unless standard input is a terminal whose settings could be read.
        // m_active records whether echo was really turned off, so the destructor restores only
        // what was changed.
        if (wanted && isatty(STDIN_FILENO) && tcgetattr(STDIN_FILENO, &m_saved) == 0) {
            termios quiet = m_saved;
            quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
            m_active = tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet) == 0;
        }
    }
    ~EchoOff()
    {
        if (m_active)
            tcsetattr(STDIN_FILENO, TCSAFLUSH, &m_saved);
    }
    bool active() const { return m_active; }

  private:
    termios m_saved{};
    bool m_active = false;
};

} // namespace

TextFrontEnd::TextFrontEnd(std::istream& in, std::ostream& out, bool interactive)
    : m_in(in), m_out(out), m_interactive(interactive)
{
}

bool TextFrontEnd::ReadLine(CString& line)
{
    std::string bytes;
    if (!std::getline(m_in, bytes))
        return false;
    // A trailing CR is dropped so that scripts with CR LF line ends give the same answers; for
    // example, "OK\r" reads as "OK".
    if (!bytes.empty() && bytes.back() == '\r')
        bytes.pop_back();
    line = CString(Utf8::Decode(bytes));
    return true;
}

bool TextFrontEnd::ReadSecret(CString& line)
{
    // Echo is suppressed only for interactive use on std::cin; a script stream is read as it is.
    EchoOff echo(m_interactive && &m_in == &std::cin);
    bool read = ReadLine(line);
    // The user's Enter was not echoed, so a line end is printed to keep the next output on a new
    // line.
    if (echo.active())
        Print(L"\n");
    return read;
}

void TextFrontEnd::Print(const CString& text)
{
    m_out << Utf8::Encode(text.str());
    m_out.flush();
}

void TextFrontEnd::RunDialog(CDialog& dialog)
{
    ShownItem item;
    item.kind = ShownItem::Kind::Dialog;
    // A dialog without a template records id 0 and an empty caption.
    item.id = dialog.GetTemplate() ? dialog.GetTemplate()->id : 0;
    item.caption = dialog.GetTemplate() ? dialog.GetTemplate()->caption : CString();
    item.owner = dialog.GetOwner() ? dialog.GetOwner()->m_hWnd : nullptr;
    // Values are captured before any answer so that the record holds both the starting and the
    // final control values.
    item.values = DialogDriver::Values(dialog);
    Print(DialogDriver::Describe(dialog));
    Asking(item);
    CString line, why;
    while (!dialog.IsEnded()) {
        if (m_interactive)
            Print(L"> ");
        if (!ReadLine(line)) {
            DialogDriver::Cancel(dialog);
            break;
        }
        // A refused line leaves the dialog running; it is kept in the refused list and the reason
        // is printed after "? ".
        if (!DialogDriver::Apply(dialog, line, why)) {
            item.refused.push_back(line);
            Print(L"? " + why + L"\n");
        } else if (m_interactive && !dialog.IsEnded()) {
            Print(DialogDriver::Describe(dialog));
        }
    }
    item.result = dialog.GetResult();
    item.finalValues = DialogDriver::Values(dialog);
    item.rows = DialogDriver::Rows(dialog);
    Shown(item);
}

int TextFrontEnd::MessageBox(HWND owner, const CString& text, const CString& caption, UINT type)
{
    ShownItem item;
    item.kind = ShownItem::Kind::MessageBox;
    item.id = type;
    item.caption = caption;
    item.text = text;
    item.owner = owner;
    std::vector<Button> buttons = Buttons(type);
    // The result defaults to the last button, which is what a one-button box or end of input
    // returns.
    item.result = buttons.back().result;
    if (buttons.size() == 1) {
        Print(caption + L": " + text + L"\n");
    } else {
        CString choices;
        for (const Button& button : buttons)
            choices += (choices.IsEmpty() ? L"" : L"/") + CString(button.name);
        Print(caption + L": " + text + L" [" + choices + L"] ");
        Asking(item);
        for (CString line; ReadLine(line);) {
            line.Trim();
            auto chosen = std::find_if(buttons.begin(), buttons.end(), [&](const Button& b) {
                // A full name matches in any case, and a single letter matches a name's first
                // letter; for example, "y" gives IDYES.
                return line.CompareNoCase(b.name) == 0 ||
                       (line.GetLength() == 1 && line.CompareNoCase(CString(b.name).Left(1)) == 0);
            });
            if (chosen != buttons.end()) {
                item.result = chosen->result;
                break;
            }
            Print(L"? [" + choices + L"] ");
        }
    }
    Shown(item);
    return static_cast<int>(item.result);
}

bool TextFrontEnd::ChooseFile(const FileDialogRequest& request, CString& path)
{
    ShownItem item;
    item.kind = ShownItem::Kind::FileDialog;
    item.caption = request.open ? L"Open" : L"Save As";
    item.text = request.filter;
    item.owner = request.owner;
    CString filter(request.filter);
    // Only the text before the first '|' goes into the prompt; for example, the filter "Text
    // files|*.txt" shows "Open (Text files)".
    int bar = filter.Find(L'|');
    CString prompt = item.caption + L" (" + (bar >= 0 ? filter.Left(bar) : filter) + L")";
    if (!request.fileName.IsEmpty())
        prompt += L" [" + request.fileName + L"]";
    Print(prompt + L": ");
    Asking(item);
    CString line;
    // Trim changes line itself, so the later checks see the trimmed text. Typing Cancel in any
    // case, or reaching end of input, chooses nothing.
    bool chosen = ReadLine(line) && line.Trim().CompareNoCase(L"Cancel") != 0;
    // An empty answer takes the proposed file name; if there is none, the dialog counts as
    // cancelled.
    if (chosen && line.IsEmpty())
        line = request.fileName;
    chosen = chosen && !line.IsEmpty();
    item.result = chosen ? IDOK : IDCANCEL;
    if (chosen)
        path = item.answer = line;
    Shown(item);
    return chosen;
}

bool TextFrontEnd::Password(const CString& title, const CString& prompt, CString& password, HWND owner)
{
    ShownItem item;
    item.kind = ShownItem::Kind::Password;
    item.caption = title;
    item.text = prompt;
    item.owner = owner;
    Print(title + L": " + prompt + L": ");
    Asking(item);
    CString line;
    // Any line, even an empty one, is taken as the password; only end of input cancels.
    bool given = ReadSecret(line);
    item.result = given ? IDOK : IDCANCEL;
    if (given)
        password = item.answer = line;
    Shown(item);
    return given;
}

void TextFrontEnd::ProgressBegin(const CString& title, const CString& text)
{
    ShownItem item;
    item.kind = ShownItem::Kind::ProgressBegin;
    item.caption = title;
    item.text = text;
    m_progressTitle = title;
    // Setting -1 makes the ProgressUpdate(0) below draw the bar even at 0%. That call also records
    // a ProgressUpdate item right after the ProgressBegin item.
    m_progressPercent = -1;
    m_progressFraction = 0;
    Shown(item);
    ProgressUpdate(0);
}

void TextFrontEnd::ProgressUpdate(double fraction)
{
    // Out-of-range fractions are clamped to 0..1 before being recorded or drawn.
    fraction = fraction < 0 ? 0 : fraction > 1 ? 1 : fraction;
    ShownItem item;
    item.kind = ShownItem::Kind::ProgressUpdate;
    item.caption = m_progressTitle;
    item.fraction = fraction;
    Shown(item);
    m_progressFraction = fraction;
    // Rounded to the nearest percent, so 0.126 gives 13. The bar is redrawn only when this number
    // changes.
    int percent = static_cast<int>(fraction * 100 + 0.5);
    if (!m_interactive || percent == m_progressPercent)
        return;
    m_progressPercent = percent;
    constexpr int kWidth = 40;
    // For example, 13% fills 13*40/100 = 5 of the 40 cells.
    int filled = percent * kWidth / 100;
    CString bar;
    bar.Format(L"\r%s [%s%s] %3d%%", m_progressTitle, CString(L'#', filled), CString(L' ', kWidth - filled),
               percent);
    Print(bar);
}

void TextFrontEnd::ProgressEnd()
{
    ShownItem item;
    item.kind = ShownItem::Kind::ProgressEnd;
    item.caption = m_progressTitle;
    item.fraction = m_progressFraction;
    Shown(item);
    // The bar's line is ended only when a bar was drawn since ProgressBegin.
    if (m_interactive && m_progressPercent >= 0)
        Print(L"\n");
    m_progressPercent = -1;
}
