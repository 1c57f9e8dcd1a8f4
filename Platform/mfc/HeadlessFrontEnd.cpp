/*
 * Every interactive request gives up at once. A message box is written to stderr, and the answer
 * is picked from its button type.
 */
#include "HeadlessFrontEnd.h"

#include "CrtFile.h"
#include "DialogDriver.h"
#include "WinTypes.h"

void HeadlessFrontEnd::RunDialog(CDialog& dialog)
{
    DialogDriver::Cancel(dialog);
}

int HeadlessFrontEnd::MessageBox(HWND, const CString& text, const CString& caption, UINT type)
{
    kor::fwprintf(stderr, L"%s: %s\n", caption, text);
    std::fflush(stderr);
    // An OK box answers IDOK, yes/no answers IDNO, abort/retry/ignore answers IDABORT, and every
    // other type answers IDCANCEL.
    switch (type & MB_TYPEMASK) {
    case MB_OK:
        return IDOK;
    case MB_YESNO:
        return IDNO;
    case MB_ABORTRETRYIGNORE:
        return IDABORT;
    default:
        return IDCANCEL;
    }
}

bool HeadlessFrontEnd::ChooseFile(const FileDialogRequest&, CString&)
{
    return false;
}

bool HeadlessFrontEnd::Password(const CString&, const CString&, CString&, HWND)
{
    return false;
}
