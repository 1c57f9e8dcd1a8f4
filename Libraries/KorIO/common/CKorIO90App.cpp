/*
 * Defines the library's application object; its start-up only runs CWinApp's and succeeds.
 */
#include "CKorIO90App.h"

#include "CSTLExportOptionsDlg.h"

CKorIO90App::CKorIO90App() : CWinApp(nullptr) {}

BOOL CKorIO90App::InitInstance()
{
    CWinApp::InitInstance();
    return TRUE;
}

BEGIN_MESSAGE_MAP(CKorIO90App, CWinApp)
END_MESSAGE_MAP()
