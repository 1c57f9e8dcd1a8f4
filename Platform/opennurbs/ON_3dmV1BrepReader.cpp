/*
 * Rebuilds a brep from version 1 face and shell records, appending surfaces, faces, loops, trims
 * and 2-D and 3-D curves to one ON_Brep as the nested chunks are read. ReadFaceStuff reads a
 * face's loops, ReadLoop reads a loop's trims and ReadTrim reads a trim's curves. For each trim,
 * m_pairing records whether it shares an edge with a trim on the same face or on another face.
 * Pair then gives edgeless trims their partner's edge. It runs per face for seams and, for a
 * shell, over all trims once every face is read. Complete finishes the topology, and any failure
 * discards the whole brep.
 */
#include "ON_3dmV1BrepReader.h"

#include "ON_3dmV1GeometryReader.h"
#include "ON_3dmV1Typecode.h"
#include "ON_BinaryArchive.h"
#include "ON_Brep.h"
#include "ON_Curve.h"
#include "ON_NurbsSurface.h"

#include <memory>

namespace {

namespace v1 = ON_3dmV1Typecode;
using Reader = ON_3dmV1GeometryReader;

// A pairing permutation: a count, then that many 16-bit trim positions.
bool ReadTwins(ON_BinaryArchive& archive, std::vector<short>& twin)
{
    // The shorts are filled straight from the bytes, 2 per entry. An empty permutation is accepted
    // and later makes Pair do nothing.
    int count = 0;
    if (!archive.ReadCount(count, 2) || count < 0)
        return false;
    twin.resize(size_t(count));
    return archive.ReadByte(twin.size() * 2, twin.data());
}

// Runs read inside a record chunk and its "stuff" chunk, each found by typecode.
template <class Read> bool InStuffChunk(ON_BinaryArchive& archive, unsigned int record, Read read)
{
    if (!Reader::BeginChunk(archive, record))
        return false;
    // The stuff chunk's typecode is the record's typecode with stuff_bit set.
    bool ok = Reader::BeginChunk(archive, record | v1::stuff_bit);
    if (ok) {
        ok = read();
        // Each End is called before ok is tested, so chunks are closed even after a failed read
        // and the archive stays at the next record. The outer chunk is ended even when the stuff
        // chunk was not found.
        ok = archive.EndRead3dmChunk() && ok;
    }
    return archive.EndRead3dmChunk() && ok;
}

// The curve of a legacy curve record inside a trim.
ON_Curve* ReadTrimCurve(ON_BinaryArchive& archive)
{
    ON_Curve* curve = nullptr;
    if (!InStuffChunk(archive, v1::legacy_crv,
                      [&] { return (curve = Reader::ReadCurve(archive)) != nullptr; })) {
        // A curve read before a failed chunk close is freed here, so the caller gets either a
        // curve or nothing.
        delete curve;
        return nullptr;
    }
    return curve;
}

} // namespace

ON_Brep* ON_3dmV1BrepReader::ReadFace(ON_BinaryArchive& archive)
{
    auto brep = std::make_unique<ON_Brep>();
    ON_3dmV1BrepReader reader(*brep);
    // Complete runs only after a successful read. On any failure the unique_ptr frees the partial
    // brep.
    return reader.ReadFaceStuff(archive) && reader.Complete() ? brep.release() : nullptr;
}

ON_Brep* ON_3dmV1BrepReader::ReadShell(ON_BinaryArchive& archive)
{
    auto brep = std::make_unique<ON_Brep>();
    ON_3dmV1BrepReader reader(*brep);
    int outer = 0, face_count = 0;
    ON_3dPoint box_min, box_max;
    std::vector<short> twin;
    // face_count must be at least 1. The bounding box is read but not kept.
    if (!archive.ReadInt(outer) || !archive.ReadInt(face_count) || face_count < 1 ||
        !archive.ReadPoint(box_min) || !archive.ReadPoint(box_max) || !ReadTwins(archive, twin))
        return nullptr;
    for (int i = 0; i < face_count; ++i)
        if (!InStuffChunk(archive, v1::legacy_fac, [&] { return reader.ReadFaceStuff(archive); }))
            return nullptr;
    // Mated pairing runs from trim 0 after every face is read, because mates lie on different
    // faces. The shell's permutation numbers the mated trims of all faces in reading order.
    reader.Pair(twin, 0, Pairing::mated);
    return reader.Complete() ? brep.release() : nullptr;
}

bool ON_3dmV1BrepReader::ReadFaceStuff(ON_BinaryArchive& archive)
{
    int reversed = 0, type = 0, loop_count = 0;
    double box[6];
    std::vector<short> twin;
    if (!archive.ReadInt(reversed) || reversed < 0 || reversed > 1 || !archive.ReadInt(type) ||
        !archive.ReadInt(loop_count) || loop_count < 0 || !archive.ReadDouble(6, box) ||
        !ReadTwins(archive, twin))
        return false;
    // If the surface fails, nothing has been appended to the brep yet.
    ON_NurbsSurface* surface = Reader::ReadSurface(archive);
    if (!surface)
        return false;
    // Trims from first_trim on belong to this face. The face permutation numbers only those marked
    // seam.
    const int first_trim = m_brep.m_T.Count();
    const int fi = m_brep.m_F.Count();
    ON_BrepFace& face = m_brep.m_F.AppendNew();
    face.m_face_index = fi;
    face.m_si = m_brep.m_S.Count();
    face.m_bRev = reversed != 0;
    m_brep.m_S.Append(surface);
    // The count is doubled, plus one when an outer loop is among the loops.
    for (int i = 0; i < loop_count / 2; ++i)
        if (!ReadLoop(archive, fi))
            return false;
    // Seams are paired once all of the face's trims exist.
    Pair(twin, first_trim, Pairing::seam);
    return true;
}

bool ON_3dmV1BrepReader::ReadLoop(ON_BinaryArchive& archive, int face_index)
{
    return InStuffChunk(archive, v1::legacy_bnd, [&] {
        int trim_count = 0, type = 0;
        double uv_box[4];
        // Type is -1, 0 or 1, mapped below to slit, outer and inner. A loop needs at least one
        // trim.
        if (!archive.ReadInt(trim_count) || trim_count < 1 || !archive.ReadInt(type) || type < -1 ||
            type > 1 || !archive.ReadDouble(4, uv_box))
            return false;
        const int li = m_brep.m_L.Count();
        ON_BrepLoop& loop = m_brep.m_L.AppendNew();
        loop.m_loop_index = li;
        loop.m_fi = face_index;
        loop.m_type = type == 0 ? ON_BrepLoop::outer : type == 1 ? ON_BrepLoop::inner : ON_BrepLoop::slit;
        // The loop is added to its face before its trims are read.
        m_brep.m_F[face_index].m_li.Append(li);
        for (int i = 0; i < trim_count; ++i)
            if (!ReadTrim(archive, li))
                return false;
        return true;
    });
}

bool ON_3dmV1BrepReader::ReadTrim(ON_BinaryArchive& archive, int loop_index)
{
    return InStuffChunk(archive, v1::legacy_trm, [&] {
        unsigned char flags = 0;
        int reversed = 0, continuity = 0, monotonic = 0;
        double tolerance_3d = 0.0, tolerance_2d = 0.0;
        if (!archive.ReadChar(flags) || !archive.ReadInt(reversed) || !archive.ReadInt(continuity) ||
            !archive.ReadInt(monotonic) || !archive.ReadDouble(tolerance_3d) ||
            !archive.ReadDouble(tolerance_2d))
            return false;
        // Bit 0: the trim has its own edge; bit 1: its mate is on the same face; bit 2: on another face.
        const bool has_edge = flags & 1;
        // The 2-D curve always comes first. The 3-D curve follows only when bit 0 is set.
        ON_Curve* c2 = ReadTrimCurve(archive);
        if (!c2)
            return false;
        const int c2i = m_brep.m_C2.Count();
        m_brep.m_C2.Append(c2);
        int ei = -1;
        if (has_edge) {
            ON_Curve* c3 = ReadTrimCurve(archive);
            if (!c3)
                return false;
            ei = m_brep.m_E.Count();
            ON_BrepEdge& edge = m_brep.m_E.AppendNew();
            edge.m_edge_index = ei;
            edge.m_c3i = m_brep.m_C3.Count();
            // Both edge domains start as the whole domain of its 3-D curve.
            edge.m_real_curve_domain = edge.m_this_domain = c3->Domain();
            m_brep.m_C3.Append(c3);
        }
        const int ti = m_brep.m_T.Count();
        ON_BrepTrim& trim = m_brep.m_T.AppendNew();
        trim.m_trim_index = ti;
        trim.m_c2i = c2i;
        // A trim without its own edge keeps ei at -1 until Pair copies its mate's edge.
        trim.m_ei = ei;
        trim.m_li = loop_index;
        trim.m_bRev3d = reversed != 0;
        trim.m_legacy_3d_tol = tolerance_3d;
        trim.m_legacy_2d_tol = tolerance_2d;
        m_brep.m_L[loop_index].m_ti.Append(ti);
        // m_pairing grows with m_T, so index ti in both describes the same trim. Bit 1 wins when
        // bits 1 and 2 are both set.
        m_pairing.push_back(flags & 2 ? Pairing::seam : flags & 4 ? Pairing::mated : Pairing::none);
        return true;
    });
}

void ON_3dmV1BrepReader::Pair(const std::vector<short>& twin, int first_trim, Pairing pairing)
{
    std::vector<int> paired;
    // The trims of the given kind, in index order, are the positions the permutation refers to.
    for (int ti = first_trim; ti < m_brep.m_T.Count(); ++ti)
        if (m_pairing[size_t(ti)] == pairing)
            paired.push_back(ti);
    // If the count does not match the permutation, every trim is left as it is.
    if (twin.empty() || paired.size() != twin.size())
        return;
    for (size_t i = 0; i < twin.size(); ++i) {
        // Entries outside 0 to size - 1 are skipped.
        if (twin[i] < 0 || size_t(twin[i]) >= twin.size())
            continue;
        int& ei0 = m_brep.m_T[paired[i]].m_ei;
        int& ei1 = m_brep.m_T[paired[size_t(twin[i])]].m_ei;
        // Only an edgeless trim receives an edge; if both or neither have edges, nothing changes.
        // For example, with paired {3, 7} and twin {1, 0}, trim 3 without an edge gets trim 7's
        // edge 2.
        if (ei0 < 0 && ei1 >= 0)
            ei0 = ei1;
        else if (ei1 < 0 && ei0 >= 0)
            ei1 = ei0;
    }
}

bool ON_3dmV1BrepReader::Complete()
{
    // A brep with no face is rejected before its topology is completed.
    return m_brep.m_F.Count() > 0 && m_brep.CompleteLegacyTopology();
}
