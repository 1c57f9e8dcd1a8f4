// The one way dialogs, file dialogs, message boxes, password prompts and
// progress displays reach the user. A program installs the front end it
// wants; with none installed, a library call gets the text front end on the
// terminal when standard input is a terminal, else the headless one, so
// batch use never waits for an answer.
#pragma once

#include "CString.h"
#include "WinBaseTypes.h"

class CDialog;

// What a file dialog asks for.
struct FileDialogRequest
{
    bool open = true;         // open (true) or save
    CString defaultExtension; // without the dot; added to a name typed without one
    CString fileName;         // initial name
    DWORD flags = 0;          // OFN_OVERWRITEPROMPT, ...
    CString filter;           // "Name (*.ext)|*.ext||"
    HWND owner = nullptr;
};

class FrontEnd
{
  public:
    virtual ~FrontEnd() = default;

    // Lets the user work the dialog until it ends (CDialog::EndDialog). A
    // dialog the front end leaves without ending is cancelled.
    virtual void RunDialog(CDialog& dialog) = 0;
    // Shows a message box; returns the button chosen (IDOK, IDYES, ...).
    virtual int MessageBox(HWND owner, const CString& text, const CString& caption, UINT type) = 0;
    // Asks for a file; true with its path, false when cancelled.
    virtual bool ChooseFile(const FileDialogRequest& request, CString& path) = 0;
    // Asks for a password (not echoed); false when cancelled.
    virtual bool Password(const CString& title, const CString& prompt, CString& password, HWND owner) = 0;
    // A progress display: begun, moved (fraction 0..1 done), ended.
    virtual void ProgressBegin(const CString& title, const CString& text) = 0;
    virtual void ProgressUpdate(double fraction) = 0;
    virtual void ProgressEnd() = 0;

    // The installed front end, else the default for this process.
    static FrontEnd& Current();
    // Installs a front end for the whole process (nullptr: back to the
    // default); returns the one installed before. The caller keeps ownership.
    static FrontEnd* Install(FrontEnd* frontEnd);
};
