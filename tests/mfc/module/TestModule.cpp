// A module as a library built on the layer is: an application object, a
// dialog resource of its own, and an entry point that shows the dialog.
#include "mfc.h"

namespace {

class ModuleApp : public CWinApp
{
  public:
    BOOL InitInstance() override
    {
        ++initCount;
        return CWinApp::InitInstance();
    }
    int initCount = 0;
};

ModuleApp theApp;

struct Resources
{
    Resources()
    {
        DialogTemplate dialog;
        dialog.id = 19002;
        dialog.caption = L"Module Dialog";
        dialog.controls = {{1, ControlKind::DefPushButton, L"&OK", {}, 0, {}}};
        AfxRegisterDialogTemplate(dialog);
    }
} resources;

} // namespace

extern "C" __attribute__((visibility("default"))) INT_PTR ShowModuleDialog(BOOL manageState)
{
    if (manageState) {
        AFX_MANAGE_STATE(AfxGetStaticModuleState());
        return CDialog(19002u).DoModal();
    }
    return CDialog(19002u).DoModal();
}

extern "C" __attribute__((visibility("default"))) int ModuleInitCount()
{
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    return static_cast<ModuleApp*>(AfxGetApp())->initCount;
}

extern "C" __attribute__((visibility("default"))) const wchar_t* ModuleAppName()
{
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    return AfxGetAppName();
}
