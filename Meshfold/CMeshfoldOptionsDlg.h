// The export options dialog (resource 200): the VTK file type and the
// meshing resolution, kept as the registry values "Type" and "Resolution".
#pragma once

#include "mfc.h"

class CMeshfoldOptionsDlg : public CDialog
{
  public:
    enum { IDD = 200 };
    enum { IDC_ASCII = 200, IDC_BINARY = 201, IDC_RESOLUTION = 1022 };

    explicit CMeshfoldOptionsDlg(CWnd* parent = nullptr);

    int m_fileType;   // 0 ASCII, 1 binary, -1 when no button is checked
    int m_resolution; // the trackbar position, 0 to 100

  protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

    DECLARE_MESSAGE_MAP()
};
