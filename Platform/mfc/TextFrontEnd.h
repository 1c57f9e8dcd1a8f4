// The front end on a pair of streams (a script, or the terminal). It reads
// one answer per line: for a dialog, a control's caption clicks it,
// "<id>=<value>" sets it, "OK" and "Cancel" end it; for a file dialog, a
// path; for a password, the password; for a question box, the button's
// name. End of input answers Cancel. Message boxes with only an OK button
// print "caption: text" and need no answer. Progress shows as a bar with a
// percentage when interactive, and not at all otherwise.
#pragma once

#include "FrontEnd.h"
#include "ShownItem.h"

#include <istream>
#include <ostream>

class TextFrontEnd : public FrontEnd
{
  public:
    TextFrontEnd(std::istream& in, std::ostream& out, bool interactive = false);

    void RunDialog(CDialog& dialog) override;
    int MessageBox(HWND owner, const CString& text, const CString& caption, UINT type) override;
    bool ChooseFile(const FileDialogRequest& request, CString& path) override;
    bool Password(const CString& title, const CString& prompt, CString& password, HWND owner) override;
    void ProgressBegin(const CString& title, const CString& text) override;
    void ProgressUpdate(double fraction) override;
    void ProgressEnd() override;

  protected:
    // The next answer line without its line end; false at end of input.
    virtual bool ReadLine(CString& line);
    // A line read without echo where the input is a terminal.
    virtual bool ReadSecret(CString& line);
    // Called once for everything that waits for an answer, before it is read.
    virtual void Asking(const ShownItem&) {}
    // Called once for everything shown, when its answer is known.
    virtual void Shown(const ShownItem&) {}
    void Print(const CString& text);

  private:
    std::istream& m_in;
    std::ostream& m_out;
    bool m_interactive;
    CString m_progressTitle;
    int m_progressPercent = -1; // last shown
    double m_progressFraction = 0;
};
