/*
 * Provides the plug-in's entry point, a path helper, and the menu, help and about commands.
 * DllMain stores the instance handle that MeshfoldModuleFile uses to place the menu and help files
 * beside the plug-in.
 */
#include "MeshfoldModule.h"

#include "AcRxDbxApp.h"
#include "AcUi.h"
#include "AcedCommand.h"
#include "AdsTypes.h"
#include "AdswWindow.h"
#include "CAcExtensionModule.h"
#include "KorGUIUtils.h"
#include "MeshfoldCommand.h"

namespace {

// These are the Windows reason codes; thread notifications match neither and still return TRUE.
constexpr DWORD kProcessDetach = 0;
constexpr DWORD kProcessAttach = 1;

CAcExtensionModule meshfoldExtension;

} // namespace

extern "C" BOOL DllMain(HINSTANCE instance, DWORD reason, LPVOID)
{
    if (reason == kProcessAttach) {
        _hdllInstance = instance;
        meshfoldExtension.Attach(instance);
        InitAcUiDLL();
    } else if (reason == kProcessDetach) {
        meshfoldExtension.Detach();
    }
    return TRUE;
}

CString MeshfoldModuleFile(const wchar_t* fileName)
{
    CString modulePath;
    GetModuleFileNameW(_hdllInstance, modulePath);
    CString drive, folder;
    _wsplitpath(modulePath, &drive, &folder, nullptr, nullptr);
    CString path;
    // The folder from _wsplitpath keeps its trailing backslash, so "C:\x\Meshfold.arx" gives "C:"
    // + "\x\" + "Meshfold.mnu".
    path.Format(L"%s%s%s", drive, folder, fileName);
    return path;
}

void LoadMeshfoldMenu()
{
    const CString menu = MeshfoldModuleFile(L"Meshfold.mnu");
    acedCommand(RTSTR, L"_menuload", RTSTR, static_cast<const wchar_t*>(menu), RTNONE);
    acedMenuCmd(L"P10=+Meshfold.pop1");
}

void MeshfoldHelpCommand()
{
    const CString help = MeshfoldModuleFile(L"Meshfold.chm");
    const HINSTANCE result = ShellExecuteW(nullptr, L"open", help, L"", nullptr, SW_SHOW);
    // ShellExecuteW returns a value of 32 or less on failure.
    if (reinterpret_cast<INT_PTR>(result) <= 32)
        MessageBoxW(adsw_acadMainWnd(), L"Error displaying Meshfold for AutoCAD help file.", kMeshfoldTitle,
                    MB_ICONWARNING);
}

void MeshfoldAboutCommand()
{
    KorGUIUtils::About(kMeshfoldTitle, nullptr);
}
