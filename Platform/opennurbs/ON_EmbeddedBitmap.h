#pragma once

#include <cstddef>

#include "ON_Bitmap.h"

// A bitmap file embedded as it was on disk: its file name and the size of the
// embedded file are read, the file's bytes are not.
class ON_EmbeddedBitmap : public ON_Bitmap
{
    ON_OBJECT_DECLARE(ON_EmbeddedBitmap);

  public:
    bool Read(ON_BinaryArchive& archive) override;

    size_t m_sizeof_buffer = 0;
};
