#pragma once

#include "ON_Object.h"
#include "ON_SimpleArray.h"
#include "ON_UUID.h"
#include "ON_wString.h"

// A bitmap of a model's bitmap table, kept opaque: its name, the file it
// came from and the bytes of its record, which this toolkit never decodes.
class ON_Bitmap : public ON_Object
{
    ON_OBJECT_DECLARE(ON_Bitmap);

  public:
    // A bitmap needs a name, a file name or data.
    bool IsValid(ON_TextLog* text_log = nullptr) const override;
    // Bitmaps are kept as opaque records: their pixel data is not read.
    bool Read(ON_BinaryArchive& archive) override;

    int m_bitmap_index = -1;
    ON_UUID m_bitmap_id = ON_nil_uuid;
    ON_wString m_bitmap_name;
    ON_wString m_bitmap_filename;
    ON_SimpleArray<unsigned char> m_data;
};
