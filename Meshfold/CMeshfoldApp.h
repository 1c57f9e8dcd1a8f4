// The plug-in's application object: the host's messages arrive here through
// the entry point. At initialisation its three transparent commands join the
// host's command stack and its menu is loaded; at unload the commands go.
#pragma once

#include "AcRxArxApp.h"

class CMeshfoldApp : public AcRxArxApp
{
  public:
    AcRx::AppRetCode On_kInitAppMsg(void* appId) override;
    AcRx::AppRetCode On_kUnloadAppMsg(void* appId) override;
    void RegisterServerComponents() override;

    static void CmdMeshfold();
    static void CmdMeshfoldHelp();
    static void CmdMeshfoldAbout();
};

extern ARX_MODULE_LOCAL CMeshfoldApp theApp;
