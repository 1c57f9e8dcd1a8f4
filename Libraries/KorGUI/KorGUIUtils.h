#pragma once

#include "CString.h"
#include "WinTypes.h"

// The password prompt and the about box, shown through the program's front
// end. A parent handle pointer may be null (no owner).
class KorGUIUtils
{
  public:
    // Asks for a password without echoing it. 0 when the user cancelled (the
    // password text is then unchanged); otherwise 1 and the entered password
    // stands in password. The text passed in is the prompt's initial value.
    static int Password(const CString& title, const CString& prompt, CString& password, HWND* parent);

    // Shows the about box for the product title.
    static void About(const CString& title, HWND* parent);
};
