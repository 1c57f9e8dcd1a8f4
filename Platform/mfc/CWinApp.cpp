/*
 * Registers every application object in a process-wide list, so InitializeApplications can run
 * InitInstance once for each, and binds each object to its module's state.
 */
#include "CWinApp.h"

#include "AfxModuleState.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace {

std::mutex& AppsMutex()
{
    // Allocated and never freed, so the lock and the list stay usable for applications destroyed
    // during static destruction.
    static std::mutex* mutex = new std::mutex;
    return *mutex;
}

std::vector<CWinApp*>& Apps()
{
    static auto* apps = new std::vector<CWinApp*>;
    return *apps;
}

} // namespace

// noinline keeps the return address inside the derived application's constructor, in the module
// that defines it.
__attribute__((noinline)) CWinApp::CWinApp(const wchar_t* appName)
{
    // The application belongs to the module whose constructor called this one.
    m_moduleState = AfxModuleStateOf(__builtin_extract_return_addr(__builtin_return_address(0)));
    m_moduleState->m_pCurrentWinApp = this;
    m_appName = appName && *appName ? CString(appName) : m_moduleState->m_moduleName;
    m_pszAppName = m_appName.GetString();
    std::lock_guard lock(AppsMutex());
    Apps().push_back(this);
}

CWinApp::~CWinApp()
{
    {
        std::lock_guard lock(AppsMutex());
        std::erase(Apps(), this);
    }
    if (m_moduleState->m_pCurrentWinApp == this)
        m_moduleState->m_pCurrentWinApp = nullptr;
}

void CWinApp::InitializeApplications()
{
    std::vector<CWinApp*> pending;
    {
        std::lock_guard lock(AppsMutex());
        for (CWinApp* app : Apps())
            if (!app->m_initialized) {
                app->m_initialized = true;
                pending.push_back(app);
            }
    }
    // InitInstance runs after the lock is released, so it may construct or destroy applications
    // without deadlocking on the same mutex.
    for (CWinApp* app : pending)
        app->InitInstance();
}
