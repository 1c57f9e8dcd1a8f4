/*
 * Holds a layer's name, indices, ids, colours and visibility flags and passes them through a
 * version 1.8 chunk. Write emits a fixed block led by a mode integer, followed by the fields added
 * at each minor version, and Read follows that order through minor 6. Read calls Default first, so
 * fields absent from the archive stay at the values of a freshly constructed layer.
 */
#include "ON_Layer.h"
#include "ON_BinaryArchive.h"

ON_OBJECT_IMPLEMENT(ON_Layer, ON_Object, "95809813-E985-11D3-BFE5-0010830122F0");

bool ON_Layer::IsValid(ON_TextLog*) const
{
    return m_name.IsNotEmpty();
}

void ON_Layer::Default()
{
    *this = ON_Layer();
}

bool ON_Layer::SetLayerName(const wchar_t* name)
{
    m_name = name ? name : L"";
    // A null name sets the empty name, and the result tells whether the layer now has a valid
    // name.
    return m_name.IsNotEmpty();
}

// Version 1.8, as 2007 writers give it.
bool ON_Layer::Write(ON_BinaryArchive& archive) const
{
    // Hidden wins over locked: a hidden, locked layer writes 1, and the locked bool written later
    // keeps the lock.
    const int mode = !m_bVisible ? 1 : m_bLocked ? 2 : 0;
    bool ok = archive.Write3dmChunkVersion(1, 8) && archive.WriteInt(mode) &&
              archive.WriteInt(m_layer_index) && archive.WriteInt(m_iges_level) &&
              archive.WriteInt(m_material_index) && archive.WriteInt(0) && archive.WriteColor(m_color);
    // Placeholder line style shorts and values, which Read reads back and discards.
    ok = ok && archive.WriteShort(0) && archive.WriteShort(0) && archive.WriteDouble(0.0) &&
         archive.WriteDouble(1.0);
    ok = ok && archive.WriteString(m_name) && archive.WriteBool(m_bVisible) &&
         archive.WriteInt(m_linetype_index) && archive.WriteColor(m_plot_color) &&
         archive.WriteDouble(m_plot_weight_mm) && archive.WriteBool(m_bLocked) &&
         archive.WriteUuid(m_layer_id) && archive.WriteUuid(m_parent_layer_id) &&
         archive.WriteBool(m_bExpanded);
    // Rendering attributes: no material references.
    ok = ok && archive.BeginWrite3dmAnonymousChunk(1, 0) && archive.WriteInt(0);
    ok = archive.EndWrite3dmChunk() && ok;
    return ok && archive.WriteUuid(m_display_material_id);
}

bool ON_Layer::Read(ON_BinaryArchive& archive)
{
    Default();
    int major = 0, minor = 0, mode = 0, obsolete = 0;
    short line_style[2];
    double line_style_values[2];
    if (!archive.Read3dmChunkVersion(major, minor) || major != 1)
        return false;
    bool ok = archive.ReadInt(mode) && archive.ReadInt(m_layer_index) && archive.ReadInt(m_iges_level) &&
              archive.ReadInt(m_material_index) && archive.ReadInt(obsolete) && archive.ReadColor(m_color) &&
              archive.ReadShort(line_style[0]) && archive.ReadShort(line_style[1]) &&
              archive.ReadDouble(2, line_style_values) && archive.ReadString(m_name);
    // The mode only seeds the flags; the bools read at minors 1 and 4 replace them.
    m_bVisible = mode != 1;
    m_bLocked = mode == 2;
    if (ok && minor >= 1)
        ok = archive.ReadBool(m_bVisible);
    if (ok && minor >= 2)
        ok = archive.ReadInt(m_linetype_index);
    if (ok && minor >= 3)
        ok = archive.ReadColor(m_plot_color) && archive.ReadDouble(m_plot_weight_mm);
    if (ok && minor >= 4)
        ok = archive.ReadBool(m_bLocked);
    if (ok && minor >= 5)
        ok = archive.ReadUuid(m_layer_id);
    // Parent ids of writers up to 200505110 are not layer hierarchy.
    if (ok && minor >= 6 && archive.ArchiveOpenNURBSVersion() > 200505110) {
        ok = archive.ReadUuid(m_parent_layer_id) && archive.ReadBool(m_bExpanded);
    }
    return ok;
}
