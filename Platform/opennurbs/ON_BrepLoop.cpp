/*
 * Serialises one brep loop as index, trim list, type and face, in that order in both directions.
 */
#include "ON_BrepLoop.h"

#include "ON_BinaryArchive.h"

ON_OBJECT_IMPLEMENT(ON_BrepLoop, ON_Object, "60B5DBC3-E660-11D3-BFE4-0010830122F0");

bool ON_BrepLoop::IsValid(ON_TextLog*) const
{
    return m_fi >= 0 && m_ti.Count() > 0;
}

bool ON_BrepLoop::Write(ON_BinaryArchive& archive) const
{
    return archive.WriteInt(m_loop_index) && archive.WriteArray(m_ti) && archive.WriteInt(int(m_type)) &&
           archive.WriteInt(m_fi);
}

bool ON_BrepLoop::Read(ON_BinaryArchive& archive)
{
    int type = 0;
    const bool ok = archive.ReadInt(m_loop_index) && archive.ReadArray(m_ti) && archive.ReadInt(type) &&
                    archive.ReadInt(m_fi);
    // Type values outside 0 to 5, e.g. 9, become unknown instead of an out-of-range enum.
    m_type = type >= unknown && type <= ptonsrf ? TYPE(type) : unknown;
    return ok;
}
