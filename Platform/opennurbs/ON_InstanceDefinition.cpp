/*
 * Stores a block definition's id, member ids, descriptive strings, recorded box, link source and
 * units, and reads and writes them as a version 1.5 chunk whose later fields depend on the minor
 * version. The box is its only geometry: GetBBox reports it and Transform moves it.
 */
#include "ON_InstanceDefinition.h"

#include "ON_BinaryArchive.h"

#include "ON_GetPointListBoundingBox.h"

ON_OBJECT_IMPLEMENT(ON_InstanceDefinition, ON_Geometry, "26F8BFF6-2618-417F-A158-153D64A94989");

bool ON_InstanceDefinition::IsValid(ON_TextLog*) const
{
    return ON_UuidIsNotNil(m_uuid);
}

bool ON_InstanceDefinition::GetBBox(double* boxmin, double* boxmax, bool bGrowBox) const
{
    return ON_GetPointListBoundingBox(m_bbox, boxmin, boxmax, bGrowBox);
}

bool ON_InstanceDefinition::Transform(const ON_Xform& xform)
{
    // With no valid box there is nothing to move, so the transform counts as done.
    return !m_bbox.IsValid() || m_bbox.Transform(xform);
}

// Version 1.5; the source-archive checksum is written as zeros.
bool ON_InstanceDefinition::Write(ON_BinaryArchive& archive) const
{
    const unsigned char checksum[48] = {};
    bool ok = archive.Write3dmChunkVersion(1, 5) && archive.WriteUuid(m_uuid) &&
              archive.WriteArray(m_object_uuid) && archive.WriteString(m_name) &&
              archive.WriteString(m_description) && archive.WriteString(m_url) &&
              archive.WriteString(m_url_tag) && archive.WriteBoundingBox(m_bbox) &&
              archive.WriteInt(int(m_idef_update_type)) && archive.WriteString(m_source_archive) &&
              archive.WriteByte(sizeof checksum, checksum) && archive.WriteInt(int(m_us)) &&
              archive.WriteDouble(m_meters_per_unit) && archive.WriteBool(m_source_bRelativePath);
    // The unit system and scale go out twice, once in the main stream and again inside the
    // anonymous chunk with the custom unit name, which is the order Read expects for minors 2 to
    // 4.
    ok = ok && archive.BeginWrite3dmAnonymousChunk(1, 0) && archive.WriteInt(int(m_us)) &&
         archive.WriteDouble(m_meters_per_unit) && archive.WriteString(m_custom_unit_name);
    // EndWrite3dmChunk is evaluated before ok, so the chunk is closed even when a write inside it
    // failed.
    ok = archive.EndWrite3dmChunk() && ok;
    return ok && archive.WriteInt(m_idef_update_depth);
}

bool ON_InstanceDefinition::Read(ON_BinaryArchive& archive)
{
    *this = ON_InstanceDefinition();
    // Read resets the object first, so fields that older minor versions lack keep their defaults.
    int major = 0, minor = 0, update_type = 0, us = 0;
    bool ok = archive.Read3dmChunkVersion(major, minor) && major == 1 && archive.ReadUuid(m_uuid) &&
              archive.ReadArray(m_object_uuid) && archive.ReadString(m_name) &&
              archive.ReadString(m_description) && archive.ReadString(m_url) &&
              archive.ReadString(m_url_tag) && archive.ReadBoundingBox(m_bbox) &&
              archive.ReadInt(update_type) && archive.ReadString(m_source_archive);
    // Values outside 0..3 fall back to static_def; for example, 7 reads as static_def.
    m_idef_update_type = update_type >= 0 && update_type <= 3 ? IDEF_UPDATE_TYPE(update_type) : static_def;
    if (ok && minor >= 1)
        ok = archive.SkipBytes(48);
    if (ok && minor >= 2) {
        ok = archive.ReadInt(us);
        m_us = us >= 0 && us <= ON::parsecs ? ON::unit_system(us) : ON::no_unit_system;
    }
    if (ok && minor >= 3)
        ok = archive.ReadDouble(m_meters_per_unit) && archive.ReadBool(m_source_bRelativePath);
    if (ok && minor >= 4) {
        int chunk_major = 0, chunk_minor = 0;
        ok = archive.BeginRead3dmAnonymousChunk(chunk_major, chunk_minor);
        if (ok) {
            ok = archive.ReadInt(us) && archive.ReadDouble(m_meters_per_unit) &&
                 archive.ReadString(m_custom_unit_name);
            // The chunk's values replace the units read for minors 2 and 3; a unit number outside
            // 0..ON::parsecs becomes no_unit_system.
            m_us = us >= 0 && us <= ON::parsecs ? ON::unit_system(us) : ON::no_unit_system;
            ok = archive.EndRead3dmChunk() && ok;
        }
    }
    if (ok && minor >= 5)
        ok = archive.ReadInt(m_idef_update_depth);
    return ok;
}
