// The application object of a module. Its constructor makes it the
// application of the module that defines it; InitInstance runs when the
// module's static objects are built (InitializeApplications).
#pragma once

#include "CString.h"
#include "CWinThread.h"

struct AFX_MODULE_STATE;

class CWinApp : public CWinThread
{
  public:
    explicit CWinApp(const wchar_t* appName = nullptr);
    ~CWinApp() override;

    // Runs InitInstance once for each application not yet initialised; the
    // text front end and hosts call it after loading a module.
    static void InitializeApplications();

    const wchar_t* m_pszAppName;

  private:
    AFX_MODULE_STATE* m_moduleState;
    CString m_appName;
    bool m_initialized = false;
};
