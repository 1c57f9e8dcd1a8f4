/*
 * Validates, transforms, writes and reads a boundary representation held as index-linked arrays of
 * 2d curves, 3d curves, surfaces, vertices, edges, trims, loops and faces. Write emits version
 * 3.2: three geometry lists, four component lists, the faces with their ids, the box, two mesh
 * chunks holding only zero flags, and the solid flag, in the order Read expects. Read also takes
 * the version 2 layout, where only curves, surfaces, faces, loops and trims are stored.
 * ReadLegacyFaces and CompleteLegacyTopology then rebuild edge sharing, trim types and vertices by
 * union-find over trim and edge ends.
 */
#include "ON_Brep.h"

#include "ON_BinaryArchive.h"

#include "ON_Curve.h"
#include "ON_Mesh.h"
#include "ON_PolyCurve.h"
#include "ON_NurbsSurface.h"
#include "ON_TextLog.h"

#include <vector>

ON_OBJECT_IMPLEMENT(ON_Brep, ON_Geometry, "60B5DBC5-E660-11D3-BFE4-0010830122F0");

namespace {

bool InRange(int i, int count)
{
    return i >= 0 && i < count;
}

// Logs which element failed and returns false, so a caller can return its result directly.
bool Fault(ON_TextLog* text_log, const char* what, int index)
{
    if (text_log)
        text_log->Print("ON_Brep: %s %d is not valid.\n", what, index);
    return false;
}

} // namespace

// Stops at the first fault. Every element must be valid on its own, and every index it holds must
// point into its array at a non-null curve or surface. A trim may have no edge (negative m_ei).
// The back links (edge trims, vertex edges) are not checked.
bool ON_Brep::IsValid(ON_TextLog* text_log) const
{
    if (m_F.Count() < 1)
        return Fault(text_log, "face count", 0);
    for (int i = 0; i < m_V.Count(); ++i) {
        if (!m_V[i].IsValid())
            return Fault(text_log, "vertex", i);
    }
    for (int i = 0; i < m_E.Count(); ++i) {
        const ON_BrepEdge& e = m_E[i];
        if (!e.IsValid() || !InRange(e.m_c3i, m_C3.Count()) || !m_C3[e.m_c3i] ||
            !InRange(e.m_vi[0], m_V.Count()) || !InRange(e.m_vi[1], m_V.Count()))
            return Fault(text_log, "edge", i);
    }
    for (int i = 0; i < m_T.Count(); ++i) {
        const ON_BrepTrim& t = m_T[i];
        if (!t.IsValid() || !InRange(t.m_c2i, m_C2.Count()) || !m_C2[t.m_c2i] ||
            !InRange(t.m_li, m_L.Count()) || (t.m_ei >= 0 && !InRange(t.m_ei, m_E.Count())) ||
            !InRange(t.m_vi[0], m_V.Count()) || !InRange(t.m_vi[1], m_V.Count()))
            return Fault(text_log, "trim", i);
    }
    for (int i = 0; i < m_L.Count(); ++i) {
        const ON_BrepLoop& l = m_L[i];
        if (!l.IsValid() || !InRange(l.m_fi, m_F.Count()))
            return Fault(text_log, "loop", i);
        for (int k = 0; k < l.m_ti.Count(); ++k) {
            if (!InRange(l.m_ti[k], m_T.Count()))
                return Fault(text_log, "loop", i);
        }
    }
    for (int i = 0; i < m_F.Count(); ++i) {
        const ON_BrepFace& f = m_F[i];
        if (!f.IsValid() || !InRange(f.m_si, m_S.Count()) || !m_S[f.m_si])
            return Fault(text_log, "face", i);
        for (int k = 0; k < f.m_li.Count(); ++k) {
            if (!InRange(f.m_li[k], m_L.Count()))
                return Fault(text_log, "face", i);
        }
    }
    return true;
}

// rc turns true after the first element that yields a box, so later elements grow that box even
// when bGrowBox is false. Only vertices and face surfaces count; curves and meshes do not.
bool ON_Brep::GetBBox(double* boxmin, double* boxmax, bool bGrowBox) const
{
    bool rc = false;
    for (int i = 0; i < m_V.Count(); ++i)
        rc = m_V[i].GetBBox(boxmin, boxmax, bGrowBox || rc) || rc;
    for (int i = 0; i < m_F.Count(); ++i) {
        const int si = m_F[i].m_si;
        if (InRange(si, m_S.Count()) && m_S[si])
            rc = m_S[si]->GetBBox(boxmin, boxmax, bGrowBox || rc) || rc;
    }
    return rc;
}

bool ON_Brep::Transform(const ON_Xform& xform)
{
    // A failed transform does not stop the loops: rc stays false while the remaining pieces are
    // still transformed. The 2d curves in m_C2 are left alone, and the vertex results are ignored.
    bool rc = true;
    for (int i = 0; i < m_C3.Count(); ++i)
        rc = (!m_C3[i] || m_C3[i]->Transform(xform)) && rc;
    for (int i = 0; i < m_S.Count(); ++i)
        rc = (!m_S[i] || m_S[i]->Transform(xform)) && rc;
    for (int i = 0; i < m_V.Count(); ++i)
        m_V[i].Transform(xform);
    for (int i = 0; i < m_F.Count(); ++i) {
        for (ON_Mesh* mesh : {m_F[i].m_render_mesh, m_F[i].m_analysis_mesh}) {
            if (mesh)
                rc = mesh->Transform(xform) && rc;
        }
    }
    // The stored box no longer matches the moved geometry, so it is emptied.
    m_bbox.Destroy();
    return rc;
}

void ON_Brep::Destroy()
{
    m_C2.Destroy();
    m_C3.Destroy();
    m_S.Destroy();
    m_V.Destroy();
    m_E.Destroy();
    m_T.Destroy();
    m_L.Destroy();
    m_F.Destroy();
    m_bbox.Destroy();
    m_is_solid = solid_unknown;
}

namespace {

namespace tc = ON_3dmTypecode;

// Curve and surface lists: a chunk with a version byte, the count, then per
// element a presence flag and its class wrapper.
template <class Array> bool WriteGeometryArray(ON_BinaryArchive& archive, const Array& a)
{
    bool ok = archive.BeginWrite3dmChunk(tc::anonymous_chunk) && archive.Write3dmChunkVersion(1, 0) &&
              archive.WriteInt(a.Count());
    // A null element writes flag 0 and no wrapper; the reader appends null for it, so indices into
    // the list keep their meaning.
    for (int i = 0; ok && i < a.Count(); ++i)
        ok = archive.WriteInt(a[i] ? 1 : 0) && (!a[i] || archive.WriteObject(a[i]));
    // EndWrite3dmChunk runs even after a failure, so the length is patched and the chunk is
    // closed.
    return archive.EndWrite3dmChunk() && ok;
}

template <class Element, class Array> bool ReadGeometryArray(ON_BinaryArchive& archive, Array& a)
{
    unsigned int typecode = 0;
    int64_t length = 0;
    if (!archive.BeginRead3dmChunk(typecode, length))
        return false;
    int major = 0, minor = 0, count = 0;
    bool ok = typecode == tc::anonymous_chunk && archive.Read3dmChunkVersion(major, minor) && major == 1 &&
              archive.ReadCount(count, 4);
    for (int i = 0; ok && i < count; ++i) {
        int present = 0;
        Element* element = nullptr;
        ok = archive.ReadInt(present) && (!present || archive.ReadNestedObject(element));
        // The element is appended even when null or unreadable, so element i lands at index i.
        a.Append(element);
    }
    // Closing skips whatever is left of the chunk, so a failed element still leaves the archive
    // past the list.
    return archive.EndRead3dmChunk() && ok;
}

template <class T> bool WriteComponents(ON_BinaryArchive& archive, const ON_ObjectArray<T>& a, int minor)
{
    // The brep passes minor 0 for vertices, edges, trims and loops.
    bool ok = archive.BeginWrite3dmChunk(tc::anonymous_chunk) && archive.Write3dmChunkVersion(1, minor) &&
              archive.WriteInt(a.Count());
    for (int i = 0; ok && i < a.Count(); ++i)
        ok = a[i].Write(archive);
    return archive.EndWrite3dmChunk() && ok;
}

// Opens a component list; the caller reads count elements and closes the chunk.
bool BeginComponents(ON_BinaryArchive& archive, int& minor, int& count)
{
    unsigned int typecode = 0;
    int64_t length = 0;
    int major = 0;
    if (!archive.BeginRead3dmChunk(typecode, length))
        return false;
    // Only major 1 is accepted; minor is handed back so the face list can tell whether ids follow.
    if (typecode == tc::anonymous_chunk && archive.Read3dmChunkVersion(major, minor) && major == 1 &&
        archive.ReadCount(count, 4))
        return true;
    // On a wrong typecode or version the chunk is closed here; the caller closes it only when this
    // returns true.
    archive.EndRead3dmChunk();
    return false;
}

template <class T> bool ReadComponents(ON_BinaryArchive& archive, ON_ObjectArray<T>& a)
{
    int minor = 0, count = 0;
    if (!BeginComponents(archive, minor, count))
        return false;
    // count has already been checked against the bytes left, so the reservation is bounded.
    a.Reserve(size_t(count));
    bool ok = true;
    for (int i = 0; ok && i < count; ++i)
        ok = a.AppendNew().Read(archive);
    return archive.EndRead3dmChunk() && ok;
}

} // namespace

// Version 3.2; cached render and analysis meshes are not written.
bool ON_Brep::Write(ON_BinaryArchive& archive) const
{
    // The order of the lists must match Read, which reads them back in this sequence.
    bool ok = archive.Write3dmChunkVersion(3, 2) && WriteGeometryArray(archive, m_C2) &&
              WriteGeometryArray(archive, m_C3) && WriteGeometryArray(archive, m_S) &&
              WriteComponents(archive, m_V, 0) && WriteComponents(archive, m_E, 0) &&
              WriteComponents(archive, m_T, 0) && WriteComponents(archive, m_L, 0);
    // Faces 1.1: their ids follow the faces.
    ok = ok && archive.BeginWrite3dmChunk(tc::anonymous_chunk) && archive.Write3dmChunkVersion(1, 1) &&
         archive.WriteInt(m_F.Count());
    for (int i = 0; ok && i < m_F.Count(); ++i)
        ok = m_F[i].Write(archive);
    // The ids come after every face, which is where Read looks for them when the face minor is at
    // least 1.
    for (int i = 0; ok && i < m_F.Count(); ++i)
        ok = archive.WriteUuid(m_F[i].m_face_uuid);
    ok = archive.EndWrite3dmChunk() && ok;
    const ON_BoundingBox box = BoundingBox();
    ok = ok && archive.WritePoint(box.m_min) && archive.WritePoint(box.m_max);
    // Pass 0 is the render meshes and pass 1 the analysis meshes; each face gets flag 0, so a
    // reader attaches no mesh.
    for (int pass = 0; ok && pass < 2; ++pass) {
        ok = archive.BeginWrite3dmChunk(tc::anonymous_chunk);
        for (int i = 0; ok && i < m_F.Count(); ++i)
            ok = archive.WriteChar(0);
        ok = archive.EndWrite3dmChunk() && ok;
    }
    // Read takes this int only when the brep minor is at least 2.
    return ok && archive.WriteInt(int(m_is_solid));
}

bool ON_Brep::Read(ON_BinaryArchive& archive)
{
    // The arrays must start empty, because both read paths index appended elements from zero.
    Destroy();
    int major = 0, minor = 0;
    if (!archive.Read3dmChunkVersion(major, minor) || (major != 2 && major != 3))
        return false;
    if (major == 2)
        return ReadLegacy(archive, minor);
    bool ok = ReadGeometryArray<ON_Curve>(archive, m_C2) && ReadGeometryArray<ON_Curve>(archive, m_C3) &&
              ReadGeometryArray<ON_Surface>(archive, m_S) && ReadComponents(archive, m_V) &&
              ReadComponents(archive, m_E) && ReadComponents(archive, m_T) && ReadComponents(archive, m_L);
    int face_minor = 0, face_count = 0;
    ok = ok && BeginComponents(archive, face_minor, face_count);
    // BeginComponents has already closed the face chunk on failure, so nothing is left open here.
    if (!ok)
        return false;
    m_F.Reserve(size_t(face_count));
    for (int i = 0; ok && i < face_count; ++i)
        ok = m_F.AppendNew().Read(archive);
    // Face minor 0 carries no ids, and the faces keep their default ids.
    for (int i = 0; ok && face_minor >= 1 && i < face_count; ++i)
        ok = archive.ReadUuid(m_F[i].m_face_uuid);
    ok = archive.EndRead3dmChunk() && ok;
    ok = ok && archive.ReadPoint(m_bbox.m_min) && archive.ReadPoint(m_bbox.m_max);
    // Cached render and analysis meshes, one optional mesh per face.
    for (int pass = 0; ok && minor >= 1 && pass < 2; ++pass) {
        unsigned int typecode = 0;
        int64_t length = 0;
        // A missing chunk means the archive is misaligned, so reading stops at once.
        if (!archive.BeginRead3dmChunk(typecode, length))
            return false;
        ok = typecode == tc::anonymous_chunk;
        for (int i = 0; ok && i < face_count; ++i) {
            unsigned char present = 0;
            ON_Mesh*& mesh = pass == 0 ? m_F[i].m_render_mesh : m_F[i].m_analysis_mesh;
            // ReadNestedObject stores null when the wrapper holds no mesh. It returns false only
            // for damaged chunks or an object of another class.
            ok = archive.ReadChar(present) && (!present || archive.ReadNestedObject(mesh));
        }
        ok = archive.EndRead3dmChunk() && ok;
    }
    int solid = 0;
    if (ok && minor >= 2) {
        ok = archive.ReadInt(solid);
        // Any value outside 0 to not_solid becomes solid_unknown, not a cast of a stray number.
        m_is_solid = solid >= 0 && solid <= not_solid ? SOLID(solid) : solid_unknown;
    }
    return ok;
}

namespace {

// A curve of the legacy layout: a bare poly curve record, one segment taken out of it.
ON_Curve* ReadLegacyCurve(ON_BinaryArchive& archive)
{
    auto* curve = new ON_PolyCurve;
    if (!curve->Read(archive)) {
        delete curve;
        return nullptr;
    }
    // A poly curve with zero segments or with several is kept whole.
    if (curve->Count() != 1)
        return curve;
    // The slot is cleared before the delete, and the segment alone is returned.
    ON_Curve* segment = curve->m_segment[0];
    curve->m_segment[0] = nullptr;
    delete curve;
    return segment;
}

// Union-find over the ends of trims and edges.
int Root(std::vector<int>& parent, int i)
{
    // Path halving: each step links i to its grandparent, so later searches from this node are
    // shorter.
    while (parent[size_t(i)] != i)
        i = parent[size_t(i)] = parent[size_t(parent[size_t(i)])];
    return i;
}

void Join(std::vector<int>& parent, int a, int b)
{
    // The root of a is hung under the root of b. No rank is kept; halving in Root keeps the chains
    // short.
    parent[size_t(Root(parent, a))] = Root(parent, b);
}

} // namespace

bool ON_Brep::ReadLegacy(ON_BinaryArchive& archive, int minor)
{
    // Per the indices used below, counts[0] holds faces, counts[1] edges and counts[3] trims;
    // counts[2] is only checked.
    int counts[4], outer = 0;
    if (!archive.ReadInt(4, counts) || !archive.ReadInt(outer) || !archive.ReadPoint(m_bbox.m_min) ||
        !archive.ReadPoint(m_bbox.m_max))
        return false;
    const int face_count = counts[0], edge_count = counts[1], trim_count = counts[3];
    // Each count must be at least 1 and at most the bytes left / 4. For example, 1000 bytes left
    // allow at most 250, which bounds the loops and appends below.
    for (const int count : counts)
        if (count < 1 || size_t(count) > archive.BytesLeft() / 4)
            return false;
    // Trims are stored before edges, and trim i later uses 2d curve i.
    for (int i = 0; i < trim_count; ++i) {
        m_C2.Append(ReadLegacyCurve(archive));
        if (!m_C2[i])
            return false;
    }
    // Each edge owns one 3d curve with the same index; its vertices and trims are filled in by
    // CompleteLegacyTopology.
    for (int i = 0; i < edge_count; ++i) {
        m_C3.Append(ReadLegacyCurve(archive));
        if (!m_C3[i])
            return false;
        ON_BrepEdge& edge = m_E.AppendNew();
        edge.m_edge_index = edge.m_c3i = i;
        edge.m_real_curve_domain = edge.m_this_domain = m_C3[i]->Domain();
    }
    // The surface is appended before it is read, so on failure it is already in m_S.
    for (int i = 0; i < face_count; ++i) {
        auto* surface = new ON_NurbsSurface;
        m_S.Append(surface);
        if (!surface->Read(archive))
            return false;
    }
    if (!ReadLegacyFaces(archive) || !CompleteLegacyTopology())
        return false;
    // Cached render meshes, then (minor 1) analysis meshes, one optional mesh per face.
    for (int pass = 0; pass < (minor >= 1 ? 2 : 1); ++pass) {
        for (int i = 0; i < m_F.Count(); ++i) {
            unsigned char present = 0;
            ON_Mesh*& mesh = pass == 0 ? m_F[i].m_render_mesh : m_F[i].m_analysis_mesh;
            if (!archive.ReadChar(present) || (present && !archive.ReadNestedObject(mesh)))
                return true; // the brep stands without its cached meshes
        }
    }
    return true;
}

bool ON_Brep::ReadLegacyFaces(ON_BinaryArchive& archive)
{
    std::vector<int> twin;
    // One face per surface read earlier, face i on surface i.
    for (int fi = 0; fi < m_S.Count(); ++fi) {
        ON_BrepFace& face = m_F.AppendNew();
        face.m_face_index = face.m_si = fi;
        int head[4], loop_count = 0;
        ON_BoundingBox box;
        // head holds a legacy index, material, reversed flag and type; only the reversed flag is
        // used.
        if (!archive.ReadInt(4, head) || !archive.ReadBoundingBox(box) || !archive.ReadCount(loop_count, 4) ||
            loop_count < 1)
            return false;
        face.m_bRev = head[2] != 0; // legacy index, material, reversed, type
        for (int k = 0; k < loop_count; ++k) {
            int legacy_index = 0, type = 0, trim_count = 0;
            double uv_box[4];
            // The uv box and the legacy loop index are read and dropped.
            if (!archive.ReadInt(legacy_index) || !archive.ReadInt(type) || !archive.ReadDouble(4, uv_box) ||
                !archive.ReadCount(trim_count, 4) || trim_count < 1)
                return false;
            const int li = m_L.Count();
            ON_BrepLoop& loop = m_L.AppendNew();
            loop.m_loop_index = li;
            loop.m_fi = fi;
            loop.m_type = type == 0    ? ON_BrepLoop::outer
                          : type == 1  ? ON_BrepLoop::inner
                          : type == -1 ? ON_BrepLoop::slit
                                       : ON_BrepLoop::unknown;
            m_F[fi].m_li.Append(li);
            for (int t = 0; t < trim_count; ++t) {
                const int ti = m_T.Count();
                ON_BrepTrim& trim = m_T.AppendNew();
                // The two flags are read and dropped.
                int twin_index = -1, rev3d = 0, flags[2];
                unsigned char has_edge = 0;
                if (!archive.ReadInt(legacy_index) || !archive.ReadInt(twin_index) ||
                    !archive.ReadChar(has_edge) || !archive.ReadInt(trim.m_ei) || !archive.ReadInt(rev3d) ||
                    !archive.ReadInt(2, flags) || !archive.ReadDouble(trim.m_legacy_3d_tol) ||
                    !archive.ReadDouble(trim.m_legacy_2d_tol))
                    return false;
                // The trim's 2d curve is the one with its own index, so more trims than 2d curves
                // is an error.
                if (ti >= m_C2.Count())
                    return false;
                // An out-of-range edge index is an error only when has_edge is set; otherwise the
                // trim has no edge of its own and may take its twin's below.
                if (trim.m_ei < 0 || trim.m_ei >= m_E.Count()) {
                    if (has_edge)
                        return false;
                    trim.m_ei = -1;
                }
                trim.m_trim_index = trim.m_c2i = ti;
                trim.m_li = li;
                trim.m_bRev3d = rev3d != 0;
                m_L[li].m_ti.Append(ti);
                // twin is pushed once per trim, in trim order, so twin[ti] belongs to trim ti.
                twin.push_back(twin_index);
            }
        }
    }
    // A trim whose twin has the edge shares it.
    for (int ti = 0; ti < m_T.Count(); ++ti) {
        const int other = twin[size_t(ti)];
        // One pass only. A twin that has no edge either hands over -1, so the trim stays without
        // an edge.
        if (m_T[ti].m_ei < 0 && other >= 0 && other < m_T.Count())
            m_T[ti].m_ei = m_T[other].m_ei;
    }
    return true;
}

bool ON_Brep::CompleteLegacyTopology()
{
    const int trim_count = m_T.Count();
    // Nodes 2*ti and 2*ti+1 are a trim's start and end; edge ends follow after all trims. With 3
    // trims and 2 edges there are 10 nodes, and the start of edge 1 is node 8.
    std::vector<int> parent(size_t(2 * (trim_count + m_E.Count())));
    for (size_t i = 0; i < parent.size(); ++i)
        parent[i] = int(i);
    const auto edge_end = [&](int ei, int end) { return 2 * trim_count + 2 * ei + end; };
    for (int ti = 0; ti < trim_count; ++ti) {
        ON_BrepTrim& trim = m_T[ti];
        const ON_Curve* c2 = m_C2[trim.m_c2i];
        // Trim domains come from their 2d curves, and both 2d tolerances take the legacy value.
        trim.m_real_curve_domain = trim.m_this_domain = c2->Domain();
        trim.m_tolerance[0] = trim.m_tolerance[1] = trim.m_legacy_2d_tol;
        // A trim without an edge is singular; only its loop neighbours join its ends.
        if (trim.m_ei < 0) {
            trim.m_type = ON_BrepTrim::singular;
            continue;
        }
        ON_BrepEdge& edge = m_E[trim.m_ei];
        edge.m_ti.Append(ti);
        // The edge tolerance is the largest legacy 3d tolerance of its trims; ON_UNSET_VALUE marks
        // an edge with no trim seen yet.
        if (edge.m_tolerance == ON_UNSET_VALUE || trim.m_legacy_3d_tol > edge.m_tolerance)
            edge.m_tolerance = trim.m_legacy_3d_tol;
        // A trim that runs against its edge (m_bRev3d) joins its start to the edge end and its end
        // to the edge start.
        Join(parent, 2 * ti, edge_end(trim.m_ei, trim.m_bRev3d ? 1 : 0));
        Join(parent, 2 * ti + 1, edge_end(trim.m_ei, trim.m_bRev3d ? 0 : 1));
    }
    // Each trim end joins the next trim's start, wrapping at the loop's end. For trims 4, 5, 6,
    // node 13 (end of trim 6) joins node 8 (start of trim 4).
    for (int li = 0; li < m_L.Count(); ++li) {
        const ON_SimpleArray<int>& ti = m_L[li].m_ti;
        for (int k = 0; k < ti.Count(); ++k)
            Join(parent, 2 * ti[k] + 1, 2 * ti[(k + 1) % ti.Count()]);
    }
    for (int ti = 0; ti < trim_count; ++ti) {
        ON_BrepTrim& trim = m_T[ti];
        if (trim.m_ei < 0)
            continue;
        const ON_SimpleArray<int>& mates = m_E[trim.m_ei].m_ti;
        // The type follows the number of trims on the edge: one gives boundary; two in the same
        // loop give seam; anything else gives mated.
        if (mates.Count() == 1)
            trim.m_type = ON_BrepTrim::boundary;
        else if (mates.Count() == 2 && m_T[mates[0]].m_li == m_T[mates[1]].m_li)
            trim.m_type = ON_BrepTrim::seam;
        else
            trim.m_type = ON_BrepTrim::mated;
    }
    // One vertex for each set of joined ends, placed at an edge end.
    std::vector<int> vertex_of(parent.size(), -1);
    for (int ei = 0; ei < m_E.Count(); ++ei) {
        ON_BrepEdge& edge = m_E[ei];
        for (int end = 0; end < 2; ++end) {
            // The first edge end reaching a set makes its vertex at that curve end, with zero
            // tolerance; every other end in the set reuses it. A closed edge can give both its
            // ends the same vertex and list the edge there twice.
            int& vi = vertex_of[size_t(Root(parent, edge_end(ei, end)))];
            if (vi < 0) {
                vi = m_V.Count();
                const ON_Curve* c3 = m_C3[edge.m_c3i];
                m_V.AppendNew() = ON_BrepVertex(vi, end == 0 ? c3->PointAtStart() : c3->PointAtEnd());
                m_V[vi].m_tolerance = 0.0;
            }
            edge.m_vi[end] = vi;
            m_V[vi].m_ei.Append(ei);
        }
    }
    for (int ti = 0; ti < trim_count; ++ti) {
        for (int end = 0; end < 2; ++end) {
            // A trim end gets the vertex of its set; a set that holds no edge end has none.
            m_T[ti].m_vi[end] = vertex_of[size_t(Root(parent, 2 * ti + end))];
            if (m_T[ti].m_vi[end] < 0)
                return false; // a loop of singular trims only
        }
    }
    return true;
}
