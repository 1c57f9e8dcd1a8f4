/*
 * Lets an extension module's resources join or leave the program's resource chain.
 * AfxInitExtensionModule only records the dlopen handle in the AFX_EXTENSION_MODULE. Constructing
 * a CDynLinkLibrary on that record joins the chain. Its destructor or AfxTermExtensionModule
 * leaves it, each finding the module's state through the handle.
 */
#include "CDynLinkLibrary.h"

#include "AfxModuleState.h"

#include <dlfcn.h>
#include <link.h>

namespace {

// The state of the module behind a dlopen handle.
AFX_MODULE_STATE* StateOf(HMODULE module)
{
    // The state is looked up by the address of the module's dynamic section in its link map; a
    // null handle or a failed dlinfo gives nullptr, and callers then skip the chain.
    link_map* map = nullptr;
    if (!module || dlinfo(module, RTLD_DI_LINKMAP, &map) != 0 || !map)
        return nullptr;
    return AfxModuleStateOf(map->l_ld);
}

} // namespace

BOOL AfxInitExtensionModule(AFX_EXTENSION_MODULE& module, HINSTANCE instance)
{
    if (!instance)
        return FALSE;
    module.hModule = instance;
    module.hResource = instance;
    module.bInitialized = TRUE;
    return TRUE;
}

void AfxTermExtensionModule(AFX_EXTENSION_MODULE& module, BOOL)
{
    if (AFX_MODULE_STATE* state = StateOf(module.hModule))
        AfxJoinResourceChain(state, false);
    module.bInitialized = FALSE;
}

CDynLinkLibrary::CDynLinkLibrary(AFX_EXTENSION_MODULE& module, BOOL) : m_module(module)
{
    if (AFX_MODULE_STATE* state = StateOf(module.hModule))
        AfxJoinResourceChain(state, true);
}

CDynLinkLibrary::~CDynLinkLibrary()
{
    if (AFX_MODULE_STATE* state = StateOf(m_module.hModule))
        AfxJoinResourceChain(state, false);
}
