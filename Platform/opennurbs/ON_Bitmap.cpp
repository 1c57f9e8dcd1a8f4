/*
 * Registers the bitmap class and checks validity; reading consumes no bytes and always reports
 * success.
 */
#include "ON_Bitmap.h"

#include "ON_BinaryArchive.h"

ON_OBJECT_IMPLEMENT(ON_Bitmap, ON_Object, "390465E9-3721-11D4-800B-0010830122F0");

bool ON_Bitmap::IsValid(ON_TextLog*) const
{
    return m_bitmap_name.IsNotEmpty() || m_bitmap_filename.IsNotEmpty() || m_data.Count() > 0;
}

bool ON_Bitmap::Read(ON_BinaryArchive&)
{
    return true;
}
