/*
 * Keeps a group's index, name and id, and stores them in a version 1.1 chunk.
 */
#include "ON_Group.h"

#include "ON_BinaryArchive.h"

ON_OBJECT_IMPLEMENT(ON_Group, ON_Object, "721D9F97-3645-44C4-8BE6-B2CF697D25CE");

bool ON_Group::IsValid(ON_TextLog*) const
{
    return m_group_name.IsNotEmpty();
}

bool ON_Group::Write(ON_BinaryArchive& archive) const
{
    return archive.Write3dmChunkVersion(1, 1) && archive.WriteInt(m_group_index) &&
           archive.WriteString(m_group_name) && archive.WriteUuid(m_group_id);
}

bool ON_Group::Read(ON_BinaryArchive& archive)
{
    int major = 0, minor = 0;
    bool ok = archive.Read3dmChunkVersion(major, minor) && major == 1 && archive.ReadInt(m_group_index) &&
              archive.ReadString(m_group_name);
    // Version 1.0 data holds no id, so m_group_id keeps whatever value it had before Read.
    if (ok && minor >= 1)
        ok = archive.ReadUuid(m_group_id);
    return ok;
}
