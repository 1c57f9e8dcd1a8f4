/*
 * Writes and reads the settings table as a sequence of chunks. Integer settings such as layer
 * index and wire density travel as chunk values with no body. Units, current material, current
 * colour and model URL get bodies. The units body starts with its own version number, 102 on
 * write, which decides how much ReadUnits takes.
 */
#include "ON_3dmSettings.h"

#include "ON_BinaryArchive.h"

namespace tc = ON_3dmTypecode;

namespace {

bool WriteUnits(ON_BinaryArchive& archive, const ON_3dmUnitsAndTolerances& u)
{
    return archive.WriteInt(102) && archive.WriteInt(int(u.m_unit_system)) &&
           archive.WriteDouble(u.m_absolute_tolerance) && archive.WriteDouble(u.m_angle_tolerance) &&
           archive.WriteDouble(u.m_relative_tolerance) && archive.WriteInt(u.m_distance_display_mode) &&
           archive.WriteInt(u.m_distance_display_precision) && archive.WriteDouble(u.MetersPerUnit()) &&
           archive.WriteString(u.m_custom_unit_name);
}

bool ReadUnits(ON_BinaryArchive& archive, ON_3dmUnitsAndTolerances& u)
{
    int version = 0, unit_system = 0;
    // Only versions 100 to 199 are accepted. Version 101 adds display mode and precision, and 102
    // adds meters per unit and the custom unit name.
    if (!archive.ReadInt(version) || version < 100 || version >= 200 || !archive.ReadInt(unit_system))
        return false;
    // An out-of-range unit system reads as no_unit_system rather than failing.
    u.m_unit_system =
        unit_system >= 0 && unit_system <= ON::parsecs ? ON::unit_system(unit_system) : ON::no_unit_system;
    bool ok = archive.ReadDouble(u.m_absolute_tolerance) && archive.ReadDouble(u.m_angle_tolerance) &&
              archive.ReadDouble(u.m_relative_tolerance);
    if (ok && version >= 101)
        ok = archive.ReadInt(u.m_distance_display_mode) && archive.ReadInt(u.m_distance_display_precision);
    if (ok && version >= 102)
        ok = archive.ReadDouble(u.m_meters_per_unit) && archive.ReadString(u.m_custom_unit_name);
    return ok;
}

} // namespace

bool ON_3dmSettings::Write(ON_BinaryArchive& archive) const
{
    bool ok = archive.BeginWrite3dmChunk(tc::settings_unitsandtols) &&
              WriteUnits(archive, m_ModelUnitsAndTolerances) && archive.EndWrite3dmChunk();
    ok = ok && archive.BeginWrite3dmChunk(tc::settings_current_layer_index, m_current_layer_index);
    ok = ok && archive.BeginWrite3dmChunk(tc::settings_current_material_index) &&
         archive.WriteInt(m_current_material_index) && archive.WriteInt(int(m_current_material_source)) &&
         archive.EndWrite3dmChunk();
    ok = ok && archive.BeginWrite3dmChunk(tc::settings_current_color) &&
         archive.WriteColor(m_current_color) && archive.WriteInt(int(m_current_color_source)) &&
         archive.EndWrite3dmChunk();
    ok = ok && archive.BeginWrite3dmChunk(tc::settings_current_wire_density, m_current_wire_density);
    if (ok && m_model_URL.IsNotEmpty())
        ok = archive.BeginWrite3dmChunk(tc::settings_model_url) && archive.WriteString(m_model_URL) &&
             archive.EndWrite3dmChunk();
    // Font and dimension style indices are written only to version 3 and later archives.
    if (ok && archive.Archive3dmVersion() >= 3)
        ok = archive.BeginWrite3dmChunk(tc::settings_current_font_index, m_current_font_index) &&
             archive.BeginWrite3dmChunk(tc::settings_current_dimstyle_index, m_current_dimstyle_index);
    return ok;
}

bool ON_3dmSettings::Read(ON_BinaryArchive& archive)
{
    unsigned int typecode = 0;
    int64_t value = 0;
    while (archive.BeginRead3dmChunk(typecode, value)) {
        // Only the low 32 bits count, and they are read as signed, so a value of 0xFFFFFFFF gives
        // -1.
        const int number = int(int32_t(uint32_t(value)));
        switch (typecode) {
        case tc::endoftable:
            return true;
        case tc::settings_current_layer_index:
            m_current_layer_index = number;
            // This continue resumes the while loop rather than the switch, so these value-only
            // chunks are never passed to EndRead3dmChunk.
            continue;
        case tc::settings_current_wire_density:
            m_current_wire_density = number;
            continue;
        case tc::settings_current_font_index:
            m_current_font_index = number;
            continue;
        case tc::settings_current_dimstyle_index:
            m_current_dimstyle_index = number;
            continue;
        default:
            // Other short chunks are ignored; long chunks fall through to the body parsing below.
            if (typecode & tc::short_bit)
                continue;
        }
        bool ok = true;
        int source = 0;
        if (typecode == tc::settings_unitsandtols) {
            ok = ReadUnits(archive, m_ModelUnitsAndTolerances);
        } else if (typecode == tc::settings_current_material_index) {
            ok = archive.ReadInt(m_current_material_index) && archive.ReadInt(source);
            // Material source 1 is kept and anything else becomes 0; colour sources outside 0 to 3
            // also become 0.
            m_current_material_source = ON::object_material_source(source == 1 ? 1 : 0);
        } else if (typecode == tc::settings_current_color) {
            ok = archive.ReadColor(m_current_color) && archive.ReadInt(source);
            m_current_color_source = ON::object_color_source(source >= 0 && source <= 3 ? source : 0);
        } else if (typecode == tc::settings_model_url) {
            ok = archive.ReadString(m_model_URL);
        }
        // Unknown long chunks leave ok true and are only closed, so reading goes on.
        if (!archive.EndRead3dmChunk() || !ok)
            return false;
    }
    // Running out of chunks without an end mark succeeds only if no bytes remain.
    return archive.BytesLeft() == 0;
}
