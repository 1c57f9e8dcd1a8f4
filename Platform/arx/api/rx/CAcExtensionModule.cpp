/*
 * Attach initialises the MFC extension module once, records the resource handle in force and the
 * plug-in's own, and creates the CDynLinkLibrary. Detach and the destructor undo this only while
 * the module is attached.
 */
#include "CAcExtensionModule.h"

CAcExtensionModule::CAcExtensionModule() = default;

CAcExtensionModule::~CAcExtensionModule()
{
    Detach();
}

BOOL CAcExtensionModule::Attach(HINSTANCE instance)
{
    if (Attached())
        return TRUE;
    if (!AfxInitExtensionModule(m_module, instance))
        return FALSE;
    m_defaultResource = AfxGetModuleState()->m_hCurrentResourceHandle;
    m_moduleResource = instance;
    m_library = std::make_unique<CDynLinkLibrary>(m_module);
    return TRUE;
}

void CAcExtensionModule::Detach()
{
    if (!Attached())
        return;
    // The library object, constructed over m_module, goes before the module is terminated.
    m_library.reset();
    AfxTermExtensionModule(m_module);
}
