// Module states: each module (the program, each shared library) has its own
// application object, instance handle and resources (dialog templates).
// One state is current per thread; AFX_MANAGE_STATE selects one for a scope.
#pragma once

#include "DialogTemplate.h"
#include "WinTypes.h"

#include <map>
#include <mutex>

class CWinApp;
class CWinThread;
class CWnd;

struct AFX_MODULE_STATE
{
    CWinApp* m_pCurrentWinApp = nullptr;
    HINSTANCE m_hCurrentInstanceHandle = nullptr;
    HINSTANCE m_hCurrentResourceHandle = nullptr;
    CString m_moduleName; // file name without folder, "lib" prefix and extension
    bool m_bDLL = false;

    // Dialog resources of this module, by template id.
    const DialogTemplate* FindDialogTemplate(UINT id) const;
    void AddDialogTemplate(const DialogTemplate& dialog);

  private:
    mutable std::mutex m_mutex;
    std::map<UINT, DialogTemplate> m_dialogs;
};

// The state current on this thread (the program's unless switched).
AFX_MODULE_STATE* AfxGetModuleState();
// The state of the module that calls it.
AFX_MODULE_STATE* AfxGetStaticModuleState();
// The state of the program itself.
AFX_MODULE_STATE* AfxGetAppModuleState();
// The state of the module containing an address.
AFX_MODULE_STATE* AfxModuleStateOf(const void* address);
// Adds a dialog resource to the module that calls it.
void AfxRegisterDialogTemplate(const DialogTemplate& dialog);
// A dialog template: the current module's, then those of extension modules
// that joined the program's chain (CDynLinkLibrary).
const DialogTemplate* AfxFindDialogTemplate(UINT id);

CWinApp* AfxGetApp();
// The current module's application, else the program's; never nullptr.
CWinThread* AfxGetThread();
CWnd* AfxGetMainWnd();
const wchar_t* AfxGetAppName();
HINSTANCE AfxGetInstanceHandle();
HINSTANCE AfxGetResourceHandle();
// Adds a module to (or takes it from) the resource chain of extension modules.
void AfxJoinResourceChain(AFX_MODULE_STATE* state, bool join);
