// The open and save file dialogs, answered by the front end.
#pragma once

#include "CWnd.h"
#include "FrontEnd.h"

class CFileDialog
{
  public:
    CFileDialog(BOOL openFileDialog, const wchar_t* defaultExtension = nullptr,
                const wchar_t* fileName = nullptr, DWORD flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                const wchar_t* filter = nullptr, CWnd* parent = nullptr);
    virtual ~CFileDialog() = default;

    // IDOK with a path, IDCANCEL when the user cancels.
    virtual INT_PTR DoModal();
    CString GetPathName() const { return m_path; }
    CString GetFileName() const;
    CString GetFileExt() const;
    CString GetFileTitle() const;

  private:
    FileDialogRequest m_request;
    CWnd* m_parent;
    CString m_path;
};
