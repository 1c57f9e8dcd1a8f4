/*
 * Keeps a material's colours, shine, transparency, reflectivity and refraction index, and
 * exchanges them with archives in two layouts. Write always produces the version 1.1 layout,
 * filling obsolete and texture slots with placeholders. Read accepts that layout at minor 0 or 1,
 * and also the version 2 layout, whose fields sit in a nested chunk. Read starts from Default,
 * which resets to a freshly constructed material.
 */
#include "ON_Material.h"

#include "ON_BinaryArchive.h"

ON_OBJECT_IMPLEMENT(ON_Material, ON_Object, "60B5DBBC-E660-11D3-BFE4-0010830122F0");

bool ON_Material::IsValid(ON_TextLog*) const
{
    // Shine must lie in [0, MaxShine], transparency and reflectivity in [0, 1], and the refraction
    // index must not be negative; NaN in any of them fails.
    return m_shine >= 0.0 && m_shine <= MaxShine && m_transparency >= 0.0 && m_transparency <= 1.0 &&
           m_reflectivity >= 0.0 && m_reflectivity <= 1.0 && m_index_of_refraction >= 0.0;
}

void ON_Material::Default()
{
    *this = ON_Material();
}

namespace {

bool WriteTexture(ON_BinaryArchive& archive)
{
    // Writes an empty file name followed by two zero integers, the same shape that Read consumes
    // for each texture.
    return archive.WriteString(ON_wString()) && archive.WriteInt(0) && archive.WriteInt(0);
}

} // namespace

// Version 1.1, readable in archives of every version; textures are not kept.
bool ON_Material::Write(ON_BinaryArchive& archive) const
{
    const unsigned char obsolete[4] = {1, 1, 0, 2};
    bool ok = archive.Write3dmChunkVersion(1, 1) && archive.WriteColor(m_ambient) &&
              archive.WriteColor(m_diffuse) && archive.WriteColor(m_emission) &&
              archive.WriteColor(m_specular) && archive.WriteDouble(m_shine) &&
              archive.WriteDouble(m_transparency) && archive.WriteByte(4, obsolete) &&
              archive.WriteColor(ON_Color(0u));
    ok = ok && archive.WriteShort(0) && archive.WriteShort(0) && archive.WriteDouble(0.0) &&
         archive.WriteDouble(1.0);
    // Writes the bitmap texture, then the bump texture with its scale 1.0, then the environment
    // texture, in the order that Read skips them.
    ok = ok && WriteTexture(archive) && WriteTexture(archive) && archive.WriteDouble(1.0) &&
         WriteTexture(archive);
    return ok && archive.WriteInt(m_material_index) && archive.WriteUuid(m_plugin_id) &&
           archive.WriteString(m_flamingo_library) && archive.WriteString(m_material_name) &&
           archive.WriteUuid(m_material_id) && archive.WriteColor(m_reflection) &&
           archive.WriteColor(m_transparent) && archive.WriteDouble(m_index_of_refraction);
}

bool ON_Material::Read(ON_BinaryArchive& archive)
{
    Default();
    int major = 0, minor = 0;
    if (!archive.Read3dmChunkVersion(major, minor))
        return false;
    // The outer version picks the layout; major and minor are then reused for the nested chunk,
    // which must be major 1.
    if (major == 2) {
        // Version 2 keeps its fields in a versioned chunk.
        if (!archive.BeginRead3dmAnonymousChunk(major, minor))
            return false;
        const bool ok = major == 1 && archive.ReadUuid(m_material_id) && archive.ReadInt(m_material_index) &&
                        archive.ReadString(m_material_name) && archive.ReadUuid(m_plugin_id) &&
                        archive.ReadColor(m_ambient) && archive.ReadColor(m_diffuse) &&
                        archive.ReadColor(m_emission) && archive.ReadColor(m_specular) &&
                        archive.ReadColor(m_reflection) && archive.ReadColor(m_transparent) &&
                        archive.ReadDouble(m_index_of_refraction) && archive.ReadDouble(m_reflectivity) &&
                        archive.ReadDouble(m_shine) && archive.ReadDouble(m_transparency);
        // EndRead3dmChunk runs before ok is tested, so the chunk is closed even when a field
        // failed, and the result still reflects that failure.
        return archive.EndRead3dmChunk() && ok;
    }
    if (major != 1)
        return false;
    ON_Color obsolete_color;
    short line_style[2];
    double skipped[2];
    unsigned char obsolete[4];
    ON_wString file_name;
    int texture[2];
    bool ok = archive.ReadColor(m_ambient) && archive.ReadColor(m_diffuse) && archive.ReadColor(m_emission) &&
              archive.ReadColor(m_specular) && archive.ReadDouble(m_shine) &&
              archive.ReadDouble(m_transparency) && archive.ReadByte(4, obsolete) &&
              archive.ReadColor(obsolete_color) && archive.ReadShort(line_style[0]) &&
              archive.ReadShort(line_style[1]) && archive.ReadDouble(2, skipped);
    // Bitmap, bump (with its scale) and environment textures.
    ok = ok && archive.ReadString(file_name) && archive.ReadInt(2, texture) &&
         archive.ReadString(file_name) && archive.ReadInt(2, texture) && archive.ReadDouble(skipped[0]) &&
         archive.ReadString(file_name) && archive.ReadInt(2, texture);
    // m_reflectivity exists only in the version 2 layout, so on this path it keeps the default set
    // by Default().
    ok = ok && archive.ReadInt(m_material_index) && archive.ReadUuid(m_plugin_id) &&
         archive.ReadString(m_flamingo_library) && archive.ReadString(m_material_name);
    // Minor 0 lacks the id, the reflection and transparent colours and the refraction index, which
    // then keep their defaults.
    if (ok && minor >= 1)
        ok = archive.ReadUuid(m_material_id) && archive.ReadColor(m_reflection) &&
             archive.ReadColor(m_transparent) && archive.ReadDouble(m_index_of_refraction);
    return ok;
}
