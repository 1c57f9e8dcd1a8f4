/*
 * Implements object attributes: validity, reset to defaults, group membership, and archive I/O.
 * AddToGroup keeps group indices unique and non-negative. Write emits a version 1.7 chunk with
 * obsolete fields as fixed placeholders. Read accepts any 1.x chunk, resets to defaults first and
 * reads only the fields its minor version contains, mapping out-of-range enum bytes to the
 * layer-based or normal defaults.
 */
#include "ON_3dmObjectAttributes.h"

#include "ON_BinaryArchive.h"

#include <algorithm>

ON_OBJECT_IMPLEMENT(ON_3dmObjectAttributes, ON_Object, "A828C015-09F5-477C-8665-F0482F5D6996");

bool ON_3dmObjectAttributes::IsValid(ON_TextLog*) const
{
    return ON_UuidIsNotNil(m_uuid) && m_layer_index >= 0;
}

void ON_3dmObjectAttributes::Default()
{
    *this = ON_3dmObjectAttributes();
}

bool ON_3dmObjectAttributes::AddToGroup(int group_index)
{
    if (group_index < 0)
        return false;
    if (!IsInGroup(group_index))
        m_group.Append(group_index);
    return true;
}

bool ON_3dmObjectAttributes::IsInGroup(int group_index) const
{
    // Linear search over the raw array; an empty list gives false.
    return std::find(m_group.Array(), m_group.Array() + m_group.Count(), group_index) !=
           m_group.Array() + m_group.Count();
}

void ON_3dmObjectAttributes::RemoveFromGroup(int group_index)
{
    // Walking backwards keeps the indices of unvisited entries valid after Remove, so every copy
    // of the index is removed.
    for (int i = m_group.Count() - 1; i >= 0; --i) {
        if (m_group[i] == group_index)
            m_group.Remove(i);
    }
}

// Version 1.7: the fields of a 2007 writer, display-material and mapping lists empty.
bool ON_3dmObjectAttributes::Write(ON_BinaryArchive& archive) const
{
    bool ok = archive.Write3dmChunkVersion(1, 7) && archive.WriteUuid(m_uuid) &&
              archive.WriteInt(m_layer_index) && archive.WriteInt(m_material_index) &&
              archive.WriteColor(m_color);
    // Obsolete line style.
    ok = ok && archive.WriteShort(0) && archive.WriteShort(0) && archive.WriteDouble(0.0) &&
         archive.WriteDouble(1.0);
    // The enums are written as single bytes, and Read maps each one back with a range check.
    ok = ok && archive.WriteInt(m_wire_density) && archive.WriteChar(static_cast<unsigned char>(m_mode)) &&
         archive.WriteChar(static_cast<unsigned char>(m_color_source)) &&
         archive.WriteChar(static_cast<unsigned char>(m_linetype_source)) &&
         archive.WriteChar(static_cast<unsigned char>(m_material_source)) && archive.WriteString(m_name) &&
         archive.WriteString(m_url);
    // The zero after visibility is the count of the empty display-material list; Read's minor 3
    // step skips 32 bytes per entry, so zero means nothing to skip.
    ok = ok && archive.WriteArray(m_group) && archive.WriteBool(m_bVisible) && archive.WriteInt(0);
    ok = ok && archive.WriteInt(m_object_decoration) &&
         archive.WriteChar(static_cast<unsigned char>(m_plot_color_source)) &&
         archive.WriteColor(m_plot_color) &&
         archive.WriteChar(static_cast<unsigned char>(m_plot_weight_source)) &&
         archive.WriteDouble(m_plot_weight_mm);
    ok = ok && archive.WriteInt(m_linetype_index) && archive.WriteChar(static_cast<unsigned char>(m_space)) &&
         archive.WriteInt(0);
    // Rendering attributes: no material or mapping references; casts and receives shadows.
    ok = ok && archive.BeginWrite3dmAnonymousChunk(1, 2) && archive.WriteInt(0) && archive.WriteInt(0) &&
         archive.WriteBool(true) && archive.WriteBool(true);
    // EndWrite3dmChunk is called before ok is tested, so it runs even when an earlier write
    // failed.
    return archive.EndWrite3dmChunk() && ok;
}

bool ON_3dmObjectAttributes::Read(ON_BinaryArchive& archive)
{
    // Resetting first means that fields absent from an older minor version keep their defaults.
    Default();
    int major = 0, minor = 0;
    if (!archive.Read3dmChunkVersion(major, minor) || major != 1)
        return false;
    short line_style[2];
    double line_style_values[2];
    unsigned char mode = 0, color_source = 0, linetype_source = 0, material_source = 0;
    bool ok = archive.ReadUuid(m_uuid) && archive.ReadInt(m_layer_index) &&
              archive.ReadInt(m_material_index) && archive.ReadColor(m_color) &&
              archive.ReadShort(line_style[0]) && archive.ReadShort(line_style[1]) &&
              archive.ReadDouble(2, line_style_values) && archive.ReadInt(m_wire_density) &&
              archive.ReadChar(mode) && archive.ReadChar(color_source) && archive.ReadChar(linetype_source) &&
              archive.ReadChar(material_source) && archive.ReadString(m_name) && archive.ReadString(m_url);
    if (!ok)
        return false;
    // For example, a mode byte above ON::idef_object becomes normal_object. Linetype and material
    // sources accept only 1 or 3, and anything else means from layer.
    m_mode = mode <= ON::idef_object ? ON::object_mode(mode) : ON::normal_object;
    m_color_source =
        color_source <= ON::color_from_parent ? ON::object_color_source(color_source) : ON::color_from_layer;
    m_linetype_source = linetype_source == 1 || linetype_source == 3
                            ? ON::object_linetype_source(linetype_source)
                            : ON::linetype_from_layer;
    m_material_source = material_source == 1 || material_source == 3
                            ? ON::object_material_source(material_source)
                            : ON::material_from_layer;
    // Minor versions 0 and 1 store no visibility flag, so it is derived from the mode; minor 2 and
    // later overwrite it.
    m_bVisible = m_mode != ON::hidden_object;
    if (minor >= 1)
        ok = archive.ReadArray(m_group);
    if (ok && minor >= 2)
        ok = archive.ReadBool(m_bVisible);
    // Later fields (display materials, plot settings, linetype, space, rendering) as far as written.
    unsigned char plot_color_source = 0, plot_weight_source = 0;
    int count = 0;
    if (ok && minor >= 3)
        ok = archive.ReadCount(count, 32) && archive.SkipBytes(size_t(count) * 32);
    if (ok && minor >= 4) {
        ok = archive.ReadInt(m_object_decoration) && archive.ReadChar(plot_color_source) &&
             archive.ReadColor(m_plot_color) && archive.ReadChar(plot_weight_source) &&
             archive.ReadDouble(m_plot_weight_mm);
        // Plot colour sources 0 to 3 are kept, and anything else becomes from layer.
        m_plot_color_source =
            plot_color_source <= 3 ? ON::plot_color_source(plot_color_source) : ON::plot_color_from_layer;
        m_plot_weight_source = plot_weight_source == 1 || plot_weight_source == 3
                                   ? ON::plot_weight_source(plot_weight_source)
                                   : ON::plot_weight_from_layer;
    }
    if (ok && minor >= 5)
        ok = archive.ReadInt(m_linetype_index);
    unsigned char space = 0;
    if (ok && minor >= 6) {
        ok = archive.ReadChar(space);
        // Any space byte other than 1 reads as model space.
        m_space = space == 1 ? 1 : 0;
    }
    return ok;
}
