#pragma once

#include "ON_Bitmap.h"

// A bitmap file embedded as it was on disk (kept opaque).
class ON_EmbeddedBitmap : public ON_Bitmap
{
    ON_OBJECT_DECLARE(ON_EmbeddedBitmap);
};
