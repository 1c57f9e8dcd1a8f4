/*
 * Forwards both dialogs to the current front end, with an optional owner window.
 */
#include "KorGUIUtils.h"

#include "FrontEnd.h"

namespace {

HWND Owner(HWND* parent)
{
    return parent ? *parent : nullptr;
}

} // namespace

int KorGUIUtils::Password(const CString& title, const CString& prompt, CString& password, HWND* parent)
{
    // Edits a copy, so a cancelled prompt cannot alter password.
    CString entered = password;
    if (!FrontEnd::Current().Password(title, prompt, entered, Owner(parent)))
        return 0;
    password = entered;
    return 1;
}

void KorGUIUtils::About(const CString& title, HWND* parent)
{
    FrontEnd::Current().MessageBox(Owner(parent), title, L"About", MB_OK | MB_ICONINFORMATION);
}
