/*
 * Keeps one AFX_MODULE_STATE per loaded module in a process-wide registry. The module is found by
 * asking the dynamic loader which module contains a given address. The program's state is located
 * from its program headers, and a caller's state from its return address. Dialog templates are
 * stored per state. Lookups try the thread's current state first, then the extension modules in
 * the order they joined the chain, then the program. AfxGetApp and the handle accessors read from
 * whichever state AFX_MANAGE_STATE made current.
 */
#include "AfxModuleState.h"

#include "CWinApp.h"
#include "Utf8.h"

#include <algorithm>
#include <dlfcn.h>
#include <link.h>
#include <memory>
#include <sys/auxv.h>
#include <vector>

namespace {

struct Registry
{
    std::mutex mutex;
    std::map<const void*, std::unique_ptr<AFX_MODULE_STATE>> states; // by module base
    std::vector<AFX_MODULE_STATE*> extensions;                       // the resource chain
};

Registry& Modules()
{
    static Registry* registry = new Registry; // outlives every module's statics
    return *registry;
}

const void* ProgramBase()
{
    Dl_info info;
    // AT_PHDR is the address of the main executable's program headers, which lie inside the
    // program image, so dladdr reports the program's base address.
    auto headers = reinterpret_cast<const void*>(getauxval(AT_PHDR));
    return dladdr(headers, &info) ? info.dli_fbase : nullptr;
}

CString ModuleName(const char* path)
{
    std::string_view name = path ? path : "";
    // Keeps the text after the last '/', then drops a leading "lib" and everything from the first
    // '.' on. For example, "/opt/x/libfoo.so.2" gives "foo".
    name = name.substr(name.rfind('/') == std::string_view::npos ? 0 : name.rfind('/') + 1);
    if (name.starts_with("lib"))
        name.remove_prefix(3);
    name = name.substr(0, name.find('.'));
    return CString(Utf8::Decode(name, Utf8::Invalid::Escape));
}

} // namespace

const DialogTemplate* AFX_MODULE_STATE::FindDialogTemplate(UINT id) const
{
    std::lock_guard lock(m_mutex);
    auto found = m_dialogs.find(id);
    return found == m_dialogs.end() ? nullptr : &found->second;
}

void AFX_MODULE_STATE::AddDialogTemplate(const DialogTemplate& dialog)
{
    std::lock_guard lock(m_mutex);
    m_dialogs.insert_or_assign(dialog.id, dialog);
}

AFX_MODULE_STATE* AfxModuleStateOf(const void* address)
{
    Dl_info info;
    if (!dladdr(address, &info))
        return AfxGetAppModuleState();
    const void* programBase = ProgramBase();
    Registry& registry = Modules();
    std::lock_guard lock(registry.mutex);
    // The registry is keyed by module base, so every address inside one module maps to the same
    // state. operator[] inserts an empty slot on first sight, and that slot is filled below while
    // the same lock is held.
    auto& state = registry.states[info.dli_fbase];
    if (!state) {
        state = std::make_unique<AFX_MODULE_STATE>();
        state->m_bDLL = info.dli_fbase != programBase;
        // RTLD_NOLOAD returns a handle only for a module that is already loaded, and the reference
        // it adds is dropped again by dlclose. dlopen(nullptr) gives the main program's handle.
        void* handle =
            state->m_bDLL ? dlopen(info.dli_fname, RTLD_LAZY | RTLD_NOLOAD) : dlopen(nullptr, RTLD_LAZY);
        if (handle)
            dlclose(handle); // the module stays loaded; the handle stays valid
        state->m_hCurrentInstanceHandle = reinterpret_cast<HINSTANCE>(handle);
        state->m_hCurrentResourceHandle = state->m_hCurrentInstanceHandle;
        state->m_moduleName = ModuleName(info.dli_fname);
    }
    return state.get();
}

AFX_MODULE_STATE* AfxGetAppModuleState()
{
    return AfxModuleStateOf(reinterpret_cast<const void*>(getauxval(AT_PHDR)));
}

__attribute__((noinline)) AFX_MODULE_STATE* AfxGetStaticModuleState()
{
    // noinline keeps a real call frame, so the return address lies in the calling module rather
    // than in this one.
    return AfxModuleStateOf(__builtin_extract_return_addr(__builtin_return_address(0)));
}

__attribute__((noinline)) void AfxRegisterDialogTemplate(const DialogTemplate& dialog)
{
    AfxModuleStateOf(__builtin_extract_return_addr(__builtin_return_address(0)))->AddDialogTemplate(dialog);
}

void AfxJoinResourceChain(AFX_MODULE_STATE* state, bool join)
{
    Registry& registry = Modules();
    std::lock_guard lock(registry.mutex);
    auto& chain = registry.extensions;
    // Removing first keeps each module in the chain at most once; joining again moves the module
    // to the end.
    chain.erase(std::remove(chain.begin(), chain.end(), state), chain.end());
    if (join)
        chain.push_back(state);
}

const DialogTemplate* AfxFindDialogTemplate(UINT id)
{
    if (const DialogTemplate* found = AfxGetModuleState()->FindDialogTemplate(id))
        return found;
    // The chain is copied under the registry lock and searched after the lock is released. Each
    // FindDialogTemplate call then takes only that state's own mutex.
    std::vector<AFX_MODULE_STATE*> chain;
    {
        Registry& registry = Modules();
        std::lock_guard lock(registry.mutex);
        chain = registry.extensions;
    }
    // The program's state is searched last, after every extension module.
    chain.push_back(AfxGetAppModuleState());
    for (AFX_MODULE_STATE* state : chain)
        if (const DialogTemplate* found = state->FindDialogTemplate(id))
            return found;
    return nullptr;
}

CWinApp* AfxGetApp()
{
    CWinApp::InitializeApplications();
    AFX_MODULE_STATE* state = AfxGetModuleState();
    // Falls back to the program's application when the current module has none; the result can
    // still be nullptr.
    return state->m_pCurrentWinApp ? state->m_pCurrentWinApp : AfxGetAppModuleState()->m_pCurrentWinApp;
}

CWinThread* AfxGetThread()
{
    // A program without an application object still has its thread.
    static CWinThread* processThread = new CWinThread;
    CWinApp* app = AfxGetApp();
    // The static_cast depends on CWinApp deriving from CWinThread.
    return app ? static_cast<CWinThread*>(app) : processThread;
}

CWnd* AfxGetMainWnd()
{
    CWinThread* thread = AfxGetThread();
    return thread ? thread->GetMainWnd() : nullptr;
}

const wchar_t* AfxGetAppName()
{
    CWinApp* app = AfxGetApp();
    return app ? app->m_pszAppName : AfxGetModuleState()->m_moduleName.GetString();
}

HINSTANCE AfxGetInstanceHandle()
{
    return AfxGetModuleState()->m_hCurrentInstanceHandle;
}

HINSTANCE AfxGetResourceHandle()
{
    return AfxGetModuleState()->m_hCurrentResourceHandle;
}
