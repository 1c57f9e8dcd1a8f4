/*
 * Keeps each loaded plug-in as a Module record, owned through a unique_ptr in m_modules in load
 * order. loadModule opens the library, looks up its entry points and sends kInitAppMsg with the
 * record's address as the application id. While the plug-in initialises, unlockApplication and
 * registerAppMDIAware find the record again by that address. unload runs the detach steps, after
 * which unloadModule and unloadAll drop the record. loadModule and unloadModule leave each
 * failure's reason in m_lastError through fail().
 */
#include "AcRxDynamicLinker.h"

#include <algorithm>
#include <dlfcn.h>

#include "Utf8.h"
#include "Win32Module.h"

namespace {

using DllMainFunction = BOOL (*)(HINSTANCE, DWORD, LPVOID);
using EntryPointFunction = AcRx::AppRetCode (*)(AcRx::AppMsgCode, void*);
using ApiVersionFunction = int (*)();

// The reason codes DllMain is called with, equal to the Windows values for process detach and
// process attach.
constexpr DWORD kProcessDetach = 0;
constexpr DWORD kProcessAttach = 1;

// Looks the symbol up in the library and casts it to the function type the caller names; null when
// the library has no such symbol.
template <class FUNCTION> FUNCTION Symbol(HMODULE module, const char* name)
{
    return reinterpret_cast<FUNCTION>(GetProcAddress(module, name));
}

} // namespace

// What the linker knows of one loaded plug-in. Its address is the application id handed to the
// plug-in, and it stays put while m_modules grows, because each record lives behind its own
// unique_ptr.
struct AcRxDynamicLinker::Module
{
    std::wstring path;
    HMODULE handle = nullptr;
    DllMainFunction dllMain = nullptr;
    EntryPointFunction entryPoint = nullptr;
    bool unlocked = false;
    bool mdiAware = false;
};

AcRxDynamicLinker::AcRxDynamicLinker() = default;

AcRxDynamicLinker::~AcRxDynamicLinker()
{
    unloadAll();
}

bool AcRxDynamicLinker::fail(std::wstring reason)
{
    m_lastError = std::move(reason);
    return false;
}

bool AcRxDynamicLinker::loadModule(const std::wstring& path)
{
    // A path loaded before succeeds at once, with no second initialisation.
    if (find(path))
        return true;
    HMODULE handle = LoadLibraryW(path.c_str());
    if (!handle) {
        const char* reason = dlerror();
        return fail(L"cannot load " + path +
                    (reason ? L": " + Utf8::Decode(reason, Utf8::Invalid::Escape) : std::wstring()));
    }
    // The same library under another path is the plug-in loaded already.
    if (std::ranges::any_of(m_modules, [&](const auto& each) { return each->handle == handle; })) {
        // Opening the same library again only raised its reference count, so one FreeLibrary
        // brings the hold back to the one record's.
        FreeLibrary(handle);
        return true;
    }
    auto module = std::make_unique<Module>();
    module->path = path;
    module->handle = handle;
    module->dllMain = Symbol<DllMainFunction>(handle, "DllMain");
    module->entryPoint = Symbol<EntryPointFunction>(handle, "acrxEntryPoint");
    // Without acrxEntryPoint the library is closed again and nothing is recorded.
    if (!module->entryPoint) {
        FreeLibrary(handle);
        return fail(path + L" is not a plug-in: it has no acrxEntryPoint");
    }
    // DllMain, when exported, gets the library handle as its instance, so the plug-in's module
    // instance is set before its entry point runs.
    if (module->dllMain)
        module->dllMain(reinterpret_cast<HINSTANCE>(handle), kProcessAttach, nullptr);
    // The version stamp is part of the handshake; nothing depends on it.
    if (const auto apiVersion = Symbol<ApiVersionFunction>(handle, "acrxGetApiVersion"))
        apiVersion();
    // The record is stored before kInitAppMsg is sent, because the plug-in's init handler calls
    // unlockApplication and registerAppMDIAware with this id, and fromId looks only in m_modules.
    Module& loaded = *m_modules.emplace_back(std::move(module));
    // Any answer but kRetOK undoes the load in reverse: DllMain detach, the library closed, the
    // record dropped.
    if (loaded.entryPoint(AcRx::kInitAppMsg, &loaded) != AcRx::kRetOK) {
        if (loaded.dllMain)
            loaded.dllMain(reinterpret_cast<HINSTANCE>(loaded.handle), kProcessDetach, nullptr);
        FreeLibrary(loaded.handle);
        m_modules.pop_back();
        return fail(path + L" refused to initialise");
    }
    return true;
}

void AcRxDynamicLinker::unload(Module& module)
{
    // The answer to kUnloadAppMsg is not looked at, so a plug-in cannot refuse to be unloaded
    // here.
    module.entryPoint(AcRx::kUnloadAppMsg, &module);
    if (module.dllMain)
        module.dllMain(reinterpret_cast<HINSTANCE>(module.handle), kProcessDetach, nullptr);
    FreeLibrary(module.handle);
}

bool AcRxDynamicLinker::unloadModule(const std::wstring& path)
{
    Module* module = find(path);
    if (!module)
        return fail(path + L" is not loaded");
    // Records start locked; only a plug-in that called unlockApplication can be unloaded one at a
    // time.
    if (!module->unlocked)
        return fail(path + L" is locked and cannot be unloaded");
    unload(*module);
    std::erase_if(m_modules, [&](const std::unique_ptr<Module>& each) { return each.get() == module; });
    return true;
}

void AcRxDynamicLinker::unloadAll()
{
    // Back to front, so each plug-in goes before those loaded ahead of it; locked ones go too.
    while (!m_modules.empty()) {
        unload(*m_modules.back());
        m_modules.pop_back();
    }
}

AcRxDynamicLinker::Module* AcRxDynamicLinker::find(const std::wstring& path) const
{
    const auto found =
        std::ranges::find_if(m_modules, [&](const auto& module) { return module->path == path; });
    return found == m_modules.end() ? nullptr : found->get();
}

// The application id is a Module address; any other value, null included, finds nothing.
AcRxDynamicLinker::Module* AcRxDynamicLinker::fromId(void* appId) const
{
    const auto found =
        std::ranges::find_if(m_modules, [&](const auto& module) { return module.get() == appId; });
    return found == m_modules.end() ? nullptr : found->get();
}

bool AcRxDynamicLinker::unlockApplication(void* appId)
{
    Module* module = fromId(appId);
    // The assignment yields true, so the result is true exactly when the id names a loaded
    // plug-in.
    return module && (module->unlocked = true);
}

bool AcRxDynamicLinker::registerAppMDIAware(void* appId)
{
    Module* module = fromId(appId);
    return module && (module->mdiAware = true);
}

bool AcRxDynamicLinker::isLoaded(const std::wstring& path) const
{
    return find(path) != nullptr;
}

bool AcRxDynamicLinker::isApplicationLocked(const std::wstring& path) const
{
    const Module* module = find(path);
    return module && !module->unlocked;
}

bool AcRxDynamicLinker::isAppMDIAware(const std::wstring& path) const
{
    const Module* module = find(path);
    return module && module->mdiAware;
}

AcRxDynamicLinker* acrxDynamicLinkerPtr()
{
    // One linker for the process, made on the first call; its destructor unloads whatever is still
    // loaded at exit.
    static AcRxDynamicLinker linker;
    return &linker;
}
