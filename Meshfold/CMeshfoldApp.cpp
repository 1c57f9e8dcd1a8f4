/*
 * Connects the plug-in to the host. The entry point macro takes the command table, each command
 * handler forwards to a free command function, and initialisation also loads the menu.
 */
#include "CMeshfoldApp.h"

#include "MeshfoldCommand.h"
#include "MeshfoldModule.h"

namespace {

// Each command has an underscore-prefixed global name and a local name; ACRX_CMD_TRANSPARENT lets
// it run while another command is active.
const AcRxArxCommand kCommands[] = {
    {L"Kor_Meshfold", L"_Meshfold", L"Meshfold", ACRX_CMD_TRANSPARENT, &CMeshfoldApp::CmdMeshfold},
    {L"Kor_Meshfold", L"_MeshfoldHelp", L"MeshfoldHelp", ACRX_CMD_TRANSPARENT,
     &CMeshfoldApp::CmdMeshfoldHelp},
    {L"Kor_Meshfold", L"_MeshfoldAbout", L"MeshfoldAbout", ACRX_CMD_TRANSPARENT,
     &CMeshfoldApp::CmdMeshfoldAbout},
};

} // namespace

IMPLEMENT_ARX_ENTRYPOINT(CMeshfoldApp, kCommands)

AcRx::AppRetCode CMeshfoldApp::On_kInitAppMsg(void* appId)
{
    // The base handling runs first, and its result is what the host receives, whatever the menu
    // load does.
    const AcRx::AppRetCode result = AcRxArxApp::On_kInitAppMsg(appId);
    LoadMeshfoldMenu();
    return result;
}

// The menu stays loaded: the host keeps menus until the user unloads them.
AcRx::AppRetCode CMeshfoldApp::On_kUnloadAppMsg(void* appId)
{
    return AcRxArxApp::On_kUnloadAppMsg(appId);
}

void CMeshfoldApp::RegisterServerComponents() {}

void CMeshfoldApp::CmdMeshfold()
{
    MeshfoldCommand();
}

void CMeshfoldApp::CmdMeshfoldHelp()
{
    MeshfoldHelpCommand();
}

void CMeshfoldApp::CmdMeshfoldAbout()
{
    MeshfoldAboutCommand();
}
