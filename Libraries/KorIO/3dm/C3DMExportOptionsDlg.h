// The "3DM Export Options" dialog: the 3DM file version to write.
#pragma once

#include "mfc.h"

class C3DMExportOptionsDlg : public CDialog
{
  public:
    explicit C3DMExportOptionsDlg(CWnd* parent = nullptr);

    // Registers the dialog's template (19000) with the calling module.
    static void RegisterTemplate();

    int m_version = 0; // index of the selected item: 0 "2.0", 1 "3.0", 2 "4.0"

  protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;

    DECLARE_MESSAGE_MAP()
};
