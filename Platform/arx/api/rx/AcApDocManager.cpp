#include "AcApDocManager.h"

#include <dlfcn.h>
#include <link.h>

namespace {

// The module state of a module handle: found through an address inside the
// module (its dynamic section), which is how module states are keyed.
AFX_MODULE_STATE* ModuleStateOf(HINSTANCE instance)
{
    link_map* map = nullptr;
    if (!instance || dlinfo(reinterpret_cast<void*>(instance), RTLD_DI_LINKMAP, &map) != 0 || !map ||
        !map->l_ld)
        return AfxGetAppModuleState();
    return AfxModuleStateOf(map->l_ld);
}

} // namespace

AcApDocManager::AcApDocManager() = default;

AcApDocManager::~AcApDocManager()
{
    clear();
}

void AcApDocManager::pushResourceHandle(HINSTANCE instance)
{
    m_stack.push_back(std::make_unique<AFX_MAINTAIN_STATE2>(ModuleStateOf(instance)));
}

void AcApDocManager::popResourceHandle()
{
    if (!m_stack.empty())
        m_stack.pop_back();
}

void AcApDocManager::clear()
{
    while (!m_stack.empty())
        m_stack.pop_back();
}

AcApDocManager* acDocManagerPtr()
{
    static AcApDocManager manager;
    return &manager;
}
