/*
 * Serialises one brep edge field by field and checks its local invariants. Read must take the
 * fields in the same order and with the same archive-version tests as Write, or every later
 * element in the stream is misread.
 */
#include "ON_BrepEdge.h"

#include "ON_BinaryArchive.h"

ON_OBJECT_IMPLEMENT(ON_BrepEdge, ON_Object, "60B5DBC1-E660-11D3-BFE4-0010830122F0");

bool ON_BrepEdge::IsValid(ON_TextLog*) const
{
    return m_c3i >= 0 && m_vi[0] >= 0 && m_vi[1] >= 0 && m_real_curve_domain.IsIncreasing() &&
           m_this_domain.IsIncreasing();
}

// The edge's own domain follows from version 3 archives on.
bool ON_BrepEdge::Write(ON_BinaryArchive& archive) const
{
    bool ok = archive.WriteInt(m_edge_index) && archive.WriteInt(m_c3i) &&
              archive.WriteInt(m_bReversed ? 1 : 0) && archive.WriteInterval(m_real_curve_domain) &&
              archive.WriteInt(2, m_vi) && archive.WriteArray(m_ti) && archive.WriteDouble(m_tolerance);
    if (ok && archive.Archive3dmVersion() >= 3)
        ok = archive.WriteInterval(m_this_domain);
    return ok;
}

bool ON_BrepEdge::Read(ON_BinaryArchive& archive)
{
    int reversed = 0;
    bool ok = archive.ReadInt(m_edge_index) && archive.ReadInt(m_c3i) && archive.ReadInt(reversed) &&
              archive.ReadInterval(m_real_curve_domain) && archive.ReadInt(2, m_vi) &&
              archive.ReadArray(m_ti) && archive.ReadDouble(m_tolerance);
    m_bReversed = reversed != 0;
    // Archives without a separate edge domain leave the edge parameterised like its curve part,
    // e.g. [0,5] stays [0,5].
    m_this_domain = m_real_curve_domain;
    if (ok && archive.Archive3dmVersion() >= 3) {
        ON_Interval domain;
        ok = archive.ReadInterval(domain);
        // An archive from an older OpenNURBS version still has its domain read, which keeps the
        // stream aligned, but the value is dropped.
        if (archive.ArchiveOpenNURBSVersion() >= 200206180)
            m_this_domain = domain;
    }
    return ok;
}
