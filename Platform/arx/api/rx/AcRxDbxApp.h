// The base of a plug-in's application object. It answers the host's
// messages through one virtual handler per message and keeps the module
// instance and the flags unlocked (the application may be unloaded) and
// MDI-aware (its commands work in any drawing).
//
// Compiled into each plug-in (every member is inline), as the entry-point
// glue is per module.
#pragma once

#include "AcRx.h"
#include "AcRxDynamicLinker.h"
#include "WinTypes.h"

// Each plug-in's own objects stay inside it: another module's object of the
// same name (say, a library's own application object) never replaces it.
#define ARX_MODULE_LOCAL __attribute__((visibility("hidden")))

// The plug-in's own module instance, set by its DllMain at process attach.
extern ARX_MODULE_LOCAL HINSTANCE _hdllInstance;

class AcRxDbxApp
{
  public:
    AcRxDbxApp() = default;
    virtual ~AcRxDbxApp() = default;
    AcRxDbxApp(const AcRxDbxApp&) = delete;
    AcRxDbxApp& operator=(const AcRxDbxApp&) = delete;

    // Takes the module instance, unlocks the application and registers it
    // as MDI-aware as its flags say, then registers its server components.
    virtual AcRx::AppRetCode On_kInitAppMsg(void* appId)
    {
        m_hdllInstance = _hdllInstance;
        if (m_bUnlocked)
            acrxDynamicLinker->unlockApplication(appId);
        if (m_bMDIAware)
            acrxDynamicLinker->registerAppMDIAware(appId);
        RegisterServerComponents();
        return AcRx::kRetOK;
    }
    virtual AcRx::AppRetCode On_kUnloadAppMsg(void*) { return AcRx::kRetOK; }
    virtual AcRx::AppRetCode On_kLoadDwgMsg(void*) { return AcRx::kRetOK; }
    virtual AcRx::AppRetCode On_kUnloadDwgMsg(void*) { return AcRx::kRetOK; }
    // The list of LISP functions is empty: nothing to invoke.
    virtual AcRx::AppRetCode On_kInvkSubrMsg(void*) { return AcRx::kRetOK; }
    // Messages 6 to 15 and the null message.
    virtual AcRx::AppRetCode On_kOtherMsg(AcRx::AppMsgCode, void*) { return AcRx::kRetOK; }

    virtual void RegisterServerComponents() = 0;

    // What the entry point does with a message: each known message goes to
    // its handler; a message above the last one is answered kRetOK.
    AcRx::AppRetCode dispatch(AcRx::AppMsgCode message, void* packet)
    {
        switch (message) {
        case AcRx::kInitAppMsg:
            return On_kInitAppMsg(packet);
        case AcRx::kUnloadAppMsg:
            return On_kUnloadAppMsg(packet);
        case AcRx::kLoadDwgMsg:
            return On_kLoadDwgMsg(packet);
        case AcRx::kUnloadDwgMsg:
            return On_kUnloadDwgMsg(packet);
        case AcRx::kInvkSubrMsg:
            return On_kInvkSubrMsg(packet);
        default:
            if (message < AcRx::kNullMsg || message > AcRx::kEndMsg)
                return AcRx::kRetOK;
            return On_kOtherMsg(message, packet);
        }
    }

  protected:
    HINSTANCE m_hdllInstance = nullptr;
    bool m_bUnlocked = true;
    bool m_bMDIAware = true;
};
