#pragma once

#include "ON_Bitmap.h"

// A bitmap stored as a Windows device-independent bitmap (kept opaque).
class ON_WindowsBitmap : public ON_Bitmap
{
    ON_OBJECT_DECLARE(ON_WindowsBitmap);
};
