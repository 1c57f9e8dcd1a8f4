#include "ON_WindowsBitmapEx.h"

#include "ON_BinaryArchive.h"

ON_OBJECT_IMPLEMENT(ON_WindowsBitmapEx, ON_WindowsBitmap, "203AFC17-BCC9-44FB-A07B-7F5C31BD5ED9");

bool ON_WindowsBitmapEx::Read(ON_BinaryArchive& archive)
{
    // Version 1: the file name, then the Windows bitmap, which the record's end passes over.
    int major = 0, minor = 0;
    return archive.Read3dmChunkVersion(major, minor) && major == 1 && archive.ReadString(m_bitmap_filename);
}
