// The front end where nobody can answer: every dialog, file dialog and
// password prompt is cancelled, message boxes go to standard error as
// "caption: text" (questions get their negative answer), progress is silent.
#pragma once

#include "FrontEnd.h"

class HeadlessFrontEnd : public FrontEnd
{
  public:
    void RunDialog(CDialog& dialog) override;
    int MessageBox(HWND owner, const CString& text, const CString& caption, UINT type) override;
    bool ChooseFile(const FileDialogRequest& request, CString& path) override;
    bool Password(const CString& title, const CString& prompt, CString& password, HWND owner) override;
    void ProgressBegin(const CString&, const CString&) override {}
    void ProgressUpdate(double) override {}
    void ProgressEnd() override {}
};
