#pragma once

#include "ON_WindowsBitmap.h"

// A Windows bitmap that also records its name (kept opaque).
class ON_WindowsBitmapEx : public ON_WindowsBitmap
{
    ON_OBJECT_DECLARE(ON_WindowsBitmapEx);
};
