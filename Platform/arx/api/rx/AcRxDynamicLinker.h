// The host's dynamic linker: it loads plug-ins and unloads them, and keeps
// what each loaded application says of itself (unlocked, MDI-aware).
//
// Loading a plug-in: the library is opened (its own dependencies come with
// it), its DllMain runs with process attach, its acrxGetApiVersion is called
// when present, and its acrxEntryPoint gets kInitAppMsg with the
// application's id. Unloading runs the same steps backwards: kUnloadAppMsg,
// DllMain with process detach, then the library is closed.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "AcRx.h"
#include "WinTypes.h"

class AcRxDynamicLinker
{
  public:
    AcRxDynamicLinker();
    ~AcRxDynamicLinker();
    AcRxDynamicLinker(const AcRxDynamicLinker&) = delete;
    AcRxDynamicLinker& operator=(const AcRxDynamicLinker&) = delete;

    // Loads the plug-in at the path (a path with a folder, or a library
    // name searched as the system searches shared libraries). A plug-in
    // that is loaded already, under this path or another, stays as it is
    // and counts as loaded. False,
    // with the reason in lastError(), when the library cannot be opened,
    // has no acrxEntryPoint, or refuses initialisation (it is then unloaded).
    bool loadModule(const std::wstring& path);
    // Unloads a loaded plug-in that has unlocked itself; false otherwise.
    bool unloadModule(const std::wstring& path);
    // Unloads every plug-in, locked or not, newest first.
    void unloadAll();

    // What an application calls with the id its entry point was given.
    bool unlockApplication(void* appId);
    bool registerAppMDIAware(void* appId);

    bool isLoaded(const std::wstring& path) const;
    bool isApplicationLocked(const std::wstring& path) const;
    bool isAppMDIAware(const std::wstring& path) const;
    const std::wstring& lastError() const { return m_lastError; }

  private:
    struct Module;

    Module* find(const std::wstring& path) const;
    Module* fromId(void* appId) const;
    bool fail(std::wstring reason);
    void unload(Module& module);

    std::vector<std::unique_ptr<Module>> m_modules;
    std::wstring m_lastError;
};

AcRxDynamicLinker* acrxDynamicLinkerPtr();
#define acrxDynamicLinker acrxDynamicLinkerPtr()
