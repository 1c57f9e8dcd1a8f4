/*
 * Loads no bitmap: every resource name yields 0.
 */
#include "KorToolbar.h"

int KorToolbar::LoadBitmapW(const wchar_t*)
{
    return 0;
}
