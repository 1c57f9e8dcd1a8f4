/*
 * Reads and writes a font record whose face name travels as a fixed block of 64 UTF-16 units. On
 * reading, the version's minor number decides which of the later fields are present.
 */
#include "ON_Font.h"

#include "ON_BinaryArchive.h"

ON_OBJECT_IMPLEMENT(ON_Font, ON_Object, "4F0F51FB-35D0-4865-9998-6D2C6A99721D");

bool ON_Font::IsValid(ON_TextLog*) const
{
    return m_facename.IsNotEmpty() && m_linefeed_ratio > 0.0;
}

namespace {
constexpr int face_name_units = 64;
}

// Version 1.2: the face name also as 64 UTF-16 units, zero padded.
bool ON_Font::Write(ON_BinaryArchive& archive) const
{
    // Zero initialisation pads the block. The loop stops at 63 units so at least one zero ends the
    // name, and characters above 0xFFFF are written as '?'.
    short face[face_name_units] = {};
    for (int i = 0; i < m_facename.Length() && i < face_name_units - 1; ++i)
        face[i] = short(m_facename[i] <= 0xFFFF ? m_facename[i] : L'?');
    return archive.Write3dmChunkVersion(1, 2) && archive.WriteInt(m_font_index) &&
           archive.WriteString(m_font_name) && archive.WriteByte(sizeof face, face) &&
           archive.WriteInt(m_font_weight) && archive.WriteInt(m_font_italic ? 1 : 0) &&
           archive.WriteDouble(m_linefeed_ratio) && archive.WriteUuid(m_font_id);
}

bool ON_Font::Read(ON_BinaryArchive& archive)
{
    int major = 0, minor = 0, italic = 0;
    unsigned short face[face_name_units];
    bool ok = archive.Read3dmChunkVersion(major, minor) && major == 1 && archive.ReadInt(m_font_index) &&
              archive.ReadString(m_font_name) && archive.ReadByte(sizeof face, face);
    if (!ok)
        return false;
    m_facename.Empty();
    // The name ends at the first zero unit, or after all 64 units.
    for (int i = 0; i < face_name_units && face[i]; ++i)
        m_facename += wchar_t(face[i]);
    // Minor 0 records carry no weight, italic flag or line-feed ratio, so those fields keep their
    // current values.
    if (minor >= 1) {
        ok =
            archive.ReadInt(m_font_weight) && archive.ReadInt(italic) && archive.ReadDouble(m_linefeed_ratio);
        m_font_italic = italic != 0;
    }
    // Only records with minor 2 or higher carry the font id.
    if (ok && minor >= 2)
        ok = archive.ReadUuid(m_font_id);
    return ok;
}
