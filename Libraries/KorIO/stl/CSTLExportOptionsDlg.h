// The "STL Export Options" dialog: ASCII or binary.
#pragma once

#include "mfc.h"

class CSTLExportOptionsDlg : public CDialog
{
  public:
    explicit CSTLExportOptionsDlg(CWnd* parent = nullptr);

    // Registers the dialog's template (19002) with the calling module.
    static void RegisterTemplate();

    int m_fileType = 0; // 0 ASCII, 1 binary, -1 when no button is checked

  protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;

    DECLARE_MESSAGE_MAP()
};
