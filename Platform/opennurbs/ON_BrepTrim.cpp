/*
 * Serialises one brep trim as a record of fixed layout, so every archive version reads back the
 * same byte count, and checks the trim's local invariants.
 */
#include "ON_BrepTrim.h"

#include "ON_BinaryArchive.h"

ON_OBJECT_IMPLEMENT(ON_BrepTrim, ON_Object, "60B5DBC2-E660-11D3-BFE4-0010830122F0");

bool ON_BrepTrim::IsValid(ON_TextLog*) const
{
    // Singular and point-on-surface trims have no 3-D edge, so only the other types must have m_ei
    // set.
    const bool needs_edge = m_type != singular && m_type != ptonsrf;
    return m_c2i >= 0 && m_li >= 0 && m_vi[0] >= 0 && m_vi[1] >= 0 && (!needs_edge || m_ei >= 0) &&
           m_real_curve_domain.IsIncreasing() && m_this_domain.IsIncreasing();
}

// After the tolerances: 48 bytes that hold the trim's own domain and reversal
// from version 3 archives on, and zeros before.
bool ON_BrepTrim::Write(ON_BinaryArchive& archive) const
{
    bool ok = archive.WriteInt(m_trim_index) && archive.WriteInt(m_c2i) &&
              archive.WriteInterval(m_real_curve_domain) && archive.WriteInt(m_ei) &&
              archive.WriteInt(2, m_vi) && archive.WriteInt(m_bRev3d ? 1 : 0) &&
              archive.WriteInt(int(m_type)) && archive.WriteInt(int(m_iso)) && archive.WriteInt(m_li) &&
              archive.WriteDouble(2, m_tolerance);
    // Zeroed so every unused byte written is zero; only tail[0] ever carries data.
    unsigned char tail[32] = {};
    if (archive.Archive3dmVersion() >= 3) {
        tail[0] = m_bReversed ? 1 : 0;
        ok = ok && archive.WriteInterval(m_this_domain);
    } else {
        // Sixteen zero bytes stand in for the domain interval so the record keeps its size.
        ok = ok && archive.WriteByte(16, tail + 16);
    }
    return ok && archive.WriteByte(sizeof tail, tail) && archive.WriteDouble(m_legacy_2d_tol) &&
           archive.WriteDouble(m_legacy_3d_tol);
}

bool ON_BrepTrim::Read(ON_BinaryArchive& archive)
{
    int rev3d = 0, type = 0, iso = 0;
    unsigned char tail[32];
    ON_Interval domain;
    // The interval and the 32 bytes are read from every version, matching the placeholder that
    // Write emits before version 3.
    bool ok = archive.ReadInt(m_trim_index) && archive.ReadInt(m_c2i) &&
              archive.ReadInterval(m_real_curve_domain) && archive.ReadInt(m_ei) &&
              archive.ReadInt(2, m_vi) && archive.ReadInt(rev3d) && archive.ReadInt(type) &&
              archive.ReadInt(iso) && archive.ReadInt(m_li) && archive.ReadDouble(2, m_tolerance) &&
              archive.ReadInterval(domain) && archive.ReadByte(sizeof tail, tail) &&
              archive.ReadDouble(m_legacy_2d_tol) && archive.ReadDouble(m_legacy_3d_tol);
    m_bRev3d = rev3d != 0;
    // Stored values 0 to 7 map to their type and anything else becomes unknown; iso values outside
    // the surface's range become not_iso.
    m_type = type >= unknown && type <= slit ? TYPE(type) : unknown;
    m_iso =
        iso >= ON_Surface::not_iso && iso <= ON_Surface::N_iso ? ON_Surface::ISO(iso) : ON_Surface::not_iso;
    // For older archives the trim covers its whole curve part and is not reversed. Only newer ones
    // take the stored domain and tail[0].
    m_this_domain = m_real_curve_domain;
    m_bReversed = false;
    if (archive.Archive3dmVersion() >= 3 && archive.ArchiveOpenNURBSVersion() >= 200206180) {
        m_this_domain = domain;
        m_bReversed = tail[0] == 1;
    }
    return ok;
}
