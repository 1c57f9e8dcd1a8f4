// A plug-in's MFC extension module: attached once at process attach, it
// records the resource module in force before and the plug-in's own, and
// puts the plug-in's resources on the program's search chain.
#pragma once

#include <memory>

#include "mfc.h"

class CAcExtensionModule
{
  public:
    CAcExtensionModule();
    ~CAcExtensionModule();
    CAcExtensionModule(const CAcExtensionModule&) = delete;
    CAcExtensionModule& operator=(const CAcExtensionModule&) = delete;

    // Initialises the module for the instance unless it is attached already;
    // the result is the flag attached. A failure leaves the chain unchanged.
    BOOL Attach(HINSTANCE instance);
    // Takes the module off the chain and clears the flag attached.
    void Detach();

    BOOL Attached() const { return m_module.bInitialized; }

  private:
    AFX_EXTENSION_MODULE m_module;
    HINSTANCE m_defaultResource = nullptr;
    HINSTANCE m_moduleResource = nullptr;
    std::unique_ptr<CDynLinkLibrary> m_library;
};
