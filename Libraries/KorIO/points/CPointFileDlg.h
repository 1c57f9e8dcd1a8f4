// The "Point File" dialog: the user picks a point file, sees its first
// lines, chooses the column layout and the delimiters, and sees the points
// that come out; every change parses the whole file into the caller's array.
#pragma once

#include "Kor3dPoint.h"
#include "mfc.h"
#include "opennurbs.h"

class CPointFileDlg : public CDialog
{
  public:
    explicit CPointFileDlg(CWnd* parent = nullptr);

    // Registers the dialog's template (9000) with the calling module.
    static void RegisterTemplate();

    ON_ClassArray<Kor3dPoint>* m_points = nullptr; // the caller's array, set before DoModal
    CListBox m_inputPreview;                       // the first lines of the file
    CListBox m_outputPreview;                      // the first points parsed
    int m_format = -1;                             // layout index
    int m_comma = 0;
    int m_other = 0;
    int m_semicolon = 0;
    int m_space = 0;
    int m_tab = 0;
    CString m_fileName;
    CString m_otherDelimiter; // only its first character is used

  protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

    void OnBrowse();
    void OnSettingsChanged();
    void FillInputPreview();
    void FillOutputPreview();

    DECLARE_MESSAGE_MAP()

  private:
    // The delimiter set the check boxes and the Other text give.
    CString Delimiters() const;
};
