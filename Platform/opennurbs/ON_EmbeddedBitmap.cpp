#include "ON_EmbeddedBitmap.h"

#include "ON_BinaryArchive.h"

ON_OBJECT_IMPLEMENT(ON_EmbeddedBitmap, ON_Bitmap, "772E6FC1-B17B-4FC4-8F54-5FDA511D76D2");

bool ON_EmbeddedBitmap::Read(ON_BinaryArchive& archive)
{
    // Version 1: the file name, a CRC of the file, whether it is compressed, then its size (a
    // compressed buffer starts with the size too) and bytes, which the record's end passes over.
    int major = 0, minor = 0, crc = 0, compressed = 0;
    unsigned int size = 0;
    const bool ok = archive.Read3dmChunkVersion(major, minor) && major == 1 &&
                    archive.ReadString(m_bitmap_filename) && archive.ReadInt(crc) &&
                    archive.ReadInt(compressed) && (compressed == 0 || compressed == 1) &&
                    archive.ReadInt(size);
    m_sizeof_buffer = ok ? size : 0;
    return ok;
}
