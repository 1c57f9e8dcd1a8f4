/*
 * Serialises one brep vertex as index, point, edge list and tolerance; Read takes the same order
 * and stops at the first failed field.
 */
#include "ON_BrepVertex.h"

#include "ON_BinaryArchive.h"

ON_OBJECT_IMPLEMENT(ON_BrepVertex, ON_Point, "60B5DBC0-E660-11D3-BFE4-0010830122F0");

bool ON_BrepVertex::Write(ON_BinaryArchive& archive) const
{
    return archive.WriteInt(m_vertex_index) && archive.WritePoint(point) && archive.WriteArray(m_ei) &&
           archive.WriteDouble(m_tolerance);
}

bool ON_BrepVertex::Read(ON_BinaryArchive& archive)
{
    return archive.ReadInt(m_vertex_index) && archive.ReadPoint(point) && archive.ReadArray(m_ei) &&
           archive.ReadDouble(m_tolerance);
}
