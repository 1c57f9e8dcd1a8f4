#pragma once

#include "ON_WindowsBitmap.h"

// A Windows bitmap that also records the file it came from; its pixels are
// not read.
class ON_WindowsBitmapEx : public ON_WindowsBitmap
{
    ON_OBJECT_DECLARE(ON_WindowsBitmapEx);

  public:
    bool Read(ON_BinaryArchive& archive) override;
};
