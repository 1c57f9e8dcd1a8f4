// Extension modules: their resources join the program's search chain, so
// the program finds their dialogs without switching module state.
#pragma once

#include "CCmdTarget.h"
#include "WinTypes.h"

struct AFX_EXTENSION_MODULE
{
    BOOL bInitialized = FALSE;
    HMODULE hModule = nullptr;
    HMODULE hResource = nullptr;
};

// Records the module's handle (a dlopen handle); FALSE for a null handle.
BOOL AfxInitExtensionModule(AFX_EXTENSION_MODULE& module, HINSTANCE instance);
// Takes the module out of the chain.
void AfxTermExtensionModule(AFX_EXTENSION_MODULE& module, BOOL all = FALSE);

class CDynLinkLibrary : public CCmdTarget
{
  public:
    explicit CDynLinkLibrary(AFX_EXTENSION_MODULE& module, BOOL system = FALSE);
    ~CDynLinkLibrary() override;

  private:
    AFX_EXTENSION_MODULE& m_module;
};
