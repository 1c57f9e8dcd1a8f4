/*
 * Implements the mesh: copying and moving, validation, bounding box and transform, the element
 * setters, the clean-ups that split quads, append meshes and cull faces and vertices, and reading
 * and writing the archive form. Vertex positions, faces and the per-vertex arrays are kept in step
 * through index maps: the vertex cull builds an old-to-new map, applies it through KeepMapped to
 * every per-vertex array, then renumbers the faces. Operations that change vertices or faces drop
 * the cached topology, and Topology() rebuilds it from the current arrays when next asked. Write
 * emits a fixed 3.4 layout, and Read accepts major versions 1 and 3, reading the optional fields
 * according to the minor version.
 */
#include "ON_Mesh.h"

#include "ON_BinaryArchive.h"
#include "ON_MeshTopology.h"
#include "ON_TextLog.h"
#include "ON_Xform.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

ON_OBJECT_IMPLEMENT(ON_Mesh, ON_Geometry, "4ED7D4E4-E947-11D3-BFE5-0010830122F0")

namespace {

// Copies the entries of a per-vertex array whose map entry is >= 0, in order.
template <class T> void KeepMapped(ON_SimpleArray<T>& a, const ON_SimpleArray<int>& map, int new_count)
{
    // Arrays whose count does not match the map, such as an empty array or a single whole-mesh
    // colour, are left as they are.
    if (a.Count() != map.Count())
        return;
    T* p = a.Array();
    // The map built by CullUnusedVertices numbers the kept entries in order, so map[i] <= i and
    // each entry moves down or stays put without overwriting one not yet read. Example: map
    // {0,-1,1} copies p[2] to p[1], then SetCount(2) drops the tail.
    for (int i = 0; i < map.Count(); ++i)
        if (map[i] >= 0)
            p[map[i]] = p[i];
    a.SetCount(new_count);
}

// Per-vertex array after an Append: kept only when both sides have it in full.
template <class T>
void AppendPerVertex(ON_SimpleArray<T>& dst, int dst_vertices, const ON_SimpleArray<T>& src, int src_vertices)
{
    // An empty destination counts as full, so the first Append adopts the source's arrays, and
    // anything left in it, such as a lone colour, is cleared first. Example: this mesh has 4
    // vertices and 4 normals and the source has 3 vertices and no normals, so m_N is destroyed
    // rather than left covering only some of the vertices.
    const bool dst_full = dst_vertices == 0 || dst.Count() == dst_vertices;
    if (dst_vertices == 0)
        dst.Empty();
    if (dst_full && src.Count() == src_vertices)
        dst.Append(src.Count(), src.Array());
    else
        dst.Destroy();
}

// Same corner: the same index, or equal coordinates. The index test keeps a
// repeated NaN vertex from counting as two corners.
bool Coincident(const ON_3fPoint* v, int a, int b)
{
    return a == b || v[a] == v[b];
}

} // namespace

// The surface scale starts at 1 in both directions, the same value Destroy restores.
ON_Mesh::ON_Mesh() : m_srf_scale{1.0, 1.0} {}

ON_Mesh::ON_Mesh(int initial_face_array_capacity, int initial_vertex_array_capacity, bool has_vertex_normals,
                 bool has_texture_coordinates)
    : m_V(initial_vertex_array_capacity), m_F(initial_face_array_capacity), m_srf_scale{1.0, 1.0}
{
    // Normal and texture arrays get capacity only when asked for, and a negative capacity reserves
    // nothing.
    if (has_vertex_normals)
        m_N.Reserve(size_t(std::max(initial_vertex_array_capacity, 0)));
    if (has_texture_coordinates)
        m_T.Reserve(size_t(std::max(initial_vertex_array_capacity, 0)));
}

ON_Mesh::ON_Mesh(const ON_Mesh& src) : ON_Geometry(src)
{
    // The cache pointer is not taken, so the copy builds its own topology the first time it is
    // asked for one.
    TakeData(src);
}

ON_Mesh& ON_Mesh::operator=(const ON_Mesh& src)
{
    if (this != &src) {
        ON_Geometry::operator=(src);
        // The cached topology describes the old arrays, and Topology() compares counts only, so a
        // copy of the same size would otherwise keep using a stale cache.
        DestroyTopology();
        TakeData(src);
    }
    return *this;
}

ON_Mesh::ON_Mesh(ON_Mesh&& src) noexcept : ON_Geometry(src)
{
    TakeData(std::move(src));
    // The source's arrays have been handed over, so its cache no longer describes them.
    src.DestroyTopology();
}

ON_Mesh& ON_Mesh::operator=(ON_Mesh&& src) noexcept
{
    if (this != &src) {
        ON_Geometry::operator=(src);
        DestroyTopology();
        TakeData(std::move(src));
        src.DestroyTopology();
    }
    return *this;
}

ON_Mesh::~ON_Mesh() = default;

// Called with an lvalue it copies each array, and with an rvalue std::forward passes each array on
// as an rvalue. The domain fields are plain copies, and m_top is never taken.
template <class Mesh> void ON_Mesh::TakeData(Mesh&& src)
{
    m_V = std::forward<Mesh>(src).m_V;
    m_F = std::forward<Mesh>(src).m_F;
    m_N = std::forward<Mesh>(src).m_N;
    m_T = std::forward<Mesh>(src).m_T;
    m_S = std::forward<Mesh>(src).m_S;
    m_K = std::forward<Mesh>(src).m_K;
    m_C = std::forward<Mesh>(src).m_C;
    for (int i = 0; i < 2; ++i) {
        m_packed_tex_domain[i] = src.m_packed_tex_domain[i];
        m_srf_domain[i] = src.m_srf_domain[i];
        m_srf_scale[i] = src.m_srf_scale[i];
    }
    m_packed_tex_rotate = src.m_packed_tex_rotate;
}

void ON_Mesh::Destroy()
{
    // The cached topology refers back to this mesh, so it is dropped along with the arrays. The
    // domains and scales return to their constructor defaults.
    DestroyTopology();
    m_V.Destroy();
    m_F.Destroy();
    m_N.Destroy();
    m_T.Destroy();
    m_S.Destroy();
    m_K.Destroy();
    m_C.Destroy();
    for (int i = 0; i < 2; ++i) {
        m_packed_tex_domain[i] = ON_Interval();
        m_srf_domain[i] = ON_Interval();
        m_srf_scale[i] = 1.0;
    }
    m_packed_tex_rotate = false;
}

bool ON_Mesh::IsValid(ON_TextLog* text_log) const
{
    // Each failure prints one line to text_log when one is given, with the offending index when
    // there is one, and yields false, so each check can end in return fail(...).
    const auto fail = [text_log](const char* what, int i = -1) {
        if (text_log) {
            if (i >= 0)
                text_log->Print("ON_Mesh %s %d.\n", what, i);
            else
                text_log->Print("ON_Mesh %s.\n", what);
        }
        return false;
    };
    const int vertex_count = m_V.Count();
    // Array counts are checked before any element. The counts of m_K and m_C are not checked.
    if (m_F.Count() < 1)
        return fail("has no faces");
    if (vertex_count < 3)
        return fail("has fewer than three vertices");
    if (m_N.Count() > 0 && m_N.Count() != vertex_count)
        return fail("normal count differs from vertex count");
    if (m_T.Count() > 0 && m_T.Count() != vertex_count)
        return fail("texture coordinate count differs from vertex count");
    if (m_S.Count() > 0 && m_S.Count() != vertex_count)
        return fail("surface parameter count differs from vertex count");
    for (int i = 0; i < vertex_count; ++i)
        if (!m_V[i].IsValid())
            return fail("has an invalid vertex at index", i);
    for (int i = 0; i < m_N.Count(); ++i)
        if (!(std::fabs(m_N[i].Length() - 1.0) <= 0.015))
            return fail("has a normal that is not a unit vector at index", i);
    for (int i = 0; i < m_F.Count(); ++i)
        if (!m_F[i].IsValid(vertex_count))
            return fail("has a face with invalid vertex indices at index", i);
    return true;
}

bool ON_Mesh::GetBBox(double* boxmin, double* boxmax, bool bGrowBox) const
{
    const int n = m_V.Count();
    // With no vertices the result is true only when growing a box that is already set. An inverted
    // input box (min > max) marks the box as unset.
    if (n == 0)
        return bGrowBox && boxmin[0] <= boxmax[0];
    // Extremes are gathered in float, the vertices' own precision, and widened to double only when
    // stored.
    float lo[3] = {m_V[0].x, m_V[0].y, m_V[0].z};
    float hi[3] = {lo[0], lo[1], lo[2]};
    for (const ON_3fPoint *p = m_V.Array(), *end = p + n; p < end; ++p) {
        lo[0] = std::min(lo[0], p->x);
        hi[0] = std::max(hi[0], p->x);
        lo[1] = std::min(lo[1], p->y);
        hi[1] = std::max(hi[1], p->y);
        lo[2] = std::min(lo[2], p->z);
        hi[2] = std::max(hi[2], p->z);
    }
    // Growing merges only when the incoming box is set; otherwise the mesh box replaces it.
    // Example: an input x range of [0,1] and mesh x values in [-2,0.5] give [-2,1] when growing.
    const bool grow = bGrowBox && boxmin[0] <= boxmax[0];
    for (int i = 0; i < 3; ++i) {
        boxmin[i] = grow ? std::min(boxmin[i], double(lo[i])) : lo[i];
        boxmax[i] = grow ? std::max(boxmax[i], double(hi[i])) : hi[i];
    }
    return true;
}

bool ON_Mesh::Transform(const ON_Xform& xform)
{
    // Positions are about to change, so the cached position groups would be wrong.
    DestroyTopology();
    for (ON_3fPoint *p = m_V.Array(), *end = p + m_V.Count(); p < end; ++p)
        p->Transform(xform);
    if (m_N.Count() == 0)
        return true;
    // Normals take the inverse transpose so they stay perpendicular under non-uniform scale.
    // Example: scaling x by 2 scales a normal's x by 1/2 before it is unitized.
    ON_Xform normal_xform(xform);
    if (!normal_xform.Invert()) {
        m_N.Destroy(); // a singular map has no meaningful normals
        return true;
    }
    normal_xform.Transpose();
    for (ON_3fVector *n = m_N.Array(), *end = n + m_N.Count(); n < end; ++n) {
        n->Transform(normal_xform);
        // Re-unitized because the inverse transpose changes lengths, and IsValid requires unit
        // normals.
        n->Unitize();
    }
    return true;
}

int ON_Mesh::QuadCount() const
{
    int quads = 0;
    for (const ON_MeshFace *f = m_F.Array(), *end = f + m_F.Count(); f < end; ++f)
        quads += f->IsQuad() ? 1 : 0;
    return quads;
}

bool ON_Mesh::SetVertex(int i, const ON_3dPoint& p)
{
    // Narrows to float, the vertex precision, and then follows the float overload's rule of
    // overwriting or appending.
    return SetVertex(i, ON_3fPoint(p));
}

bool ON_Mesh::SetVertexNormal(int i, const ON_3dVector& n)
{
    ON_3dVector unit(n);
    // Unitized in double before it is narrowed to float.
    unit.Unitize();
    return SetAt(m_N, i, ON_3fVector(unit));
}

bool ON_Mesh::ConvertQuadsToTriangles()
{
    const int face_count = m_F.Count();
    const int vertex_count = m_V.Count();
    const int quad_count = QuadCount();
    // With no quads nothing changes, and the cached topology is kept.
    if (quad_count == 0)
        return true;
    DestroyTopology();
    // Room for one extra triangle per quad, the most this loop can append.
    m_F.Reserve(size_t(face_count) + size_t(quad_count));
    // Only the original faces are visited, so the triangles appended at the end are never
    // rechecked.
    for (int fi = 0; fi < face_count; ++fi) {
        // Taken by value, so appending to m_F cannot invalidate it.
        ON_MeshFace f = m_F[fi];
        // Triangles and invalid quads are left as they are.
        if (f.IsTriangle() || !f.IsValid(vertex_count))
            continue;
        const ON_3fPoint* v = m_V.Array();
        const int* vi = f.vi;
        // A collapsed side: drop the later corner of it.
        int collapsed = -1;
        // In a valid quad all four indices differ, so a match here means equal coordinates.
        // Example: corners 2 and 3 at one position give collapsed = 3 and the triangle (vi0, vi1,
        // vi2).
        for (int k = 0; k < 4 && collapsed < 0; ++k)
            if (Coincident(v, vi[k], vi[(k + 1) % 4]))
                collapsed = (k + 1) % 4;
        if (collapsed >= 0) {
            int t[3], n = 0;
            for (int k = 0; k < 4; ++k)
                if (k != collapsed)
                    t[n++] = vi[k];
            m_F[fi] = ON_MeshFace{{t[0], t[1], t[2], t[2]}};
            continue;
        }
        // Example: d02 = 2.0 and d13 = 1.5 give the triangles (0,1,3) and (1,2,3). A tie keeps the
        // 0-2 split.
        const double d02 = v[vi[0]].DistanceTo(v[vi[2]]);
        const double d13 = v[vi[1]].DistanceTo(v[vi[3]]);
        if (d13 < d02) {
            m_F[fi] = ON_MeshFace{{vi[0], vi[1], vi[3], vi[3]}};
            m_F.Append(ON_MeshFace{{vi[1], vi[2], vi[3], vi[3]}});
        } else {
            m_F[fi] = ON_MeshFace{{vi[0], vi[1], vi[2], vi[2]}};
            m_F.Append(ON_MeshFace{{vi[0], vi[2], vi[3], vi[3]}});
        }
    }
    return true;
}

void ON_Mesh::Append(const ON_Mesh& mesh)
{
    const int src_vertices = mesh.m_V.Count();
    // An empty source adds nothing, not even its domains.
    if (src_vertices == 0)
        return;
    // Self-append works on a copy, because appending to m_V from its own storage could reallocate
    // the memory being read.
    if (&mesh == this) {
        const ON_Mesh copy(mesh);
        Append(copy);
        return;
    }
    DestroyTopology();
    const int dst_vertices = m_V.Count();
    // A mesh with no vertices takes the source's texture and surface domains; otherwise it keeps
    // its own.
    if (dst_vertices == 0) {
        for (int i = 0; i < 2; ++i) {
            m_packed_tex_domain[i] = mesh.m_packed_tex_domain[i];
            m_srf_domain[i] = mesh.m_srf_domain[i];
            m_srf_scale[i] = mesh.m_srf_scale[i];
        }
        m_packed_tex_rotate = mesh.m_packed_tex_rotate;
    }
    // Per-vertex arrays are settled before m_V grows, because AppendPerVertex judges fullness
    // against the old vertex count.
    AppendPerVertex(m_N, dst_vertices, mesh.m_N, src_vertices);
    AppendPerVertex(m_T, dst_vertices, mesh.m_T, src_vertices);
    AppendPerVertex(m_S, dst_vertices, mesh.m_S, src_vertices);
    AppendPerVertex(m_K, dst_vertices, mesh.m_K, src_vertices);
    AppendPerVertex(m_C, dst_vertices, mesh.m_C, src_vertices);
    m_V.Append(src_vertices, mesh.m_V.Array());

    const int face_count = m_F.Count();
    // Faces are copied unchanged, and only the new ones are then shifted. Example: with 10 old
    // vertices, a source face (0,1,2,2) becomes (10,11,12,12).
    m_F.Append(mesh.m_F.Count(), mesh.m_F.Array());
    // An index outside the appended mesh becomes -1: offsetting it could
    // overflow or land on a vertex of this mesh.
    for (ON_MeshFace *f = m_F.Array() + face_count, *end = m_F.Array() + m_F.Count(); f < end; ++f)
        for (int& i : f->vi)
            i = i >= 0 && i < src_vertices ? i + dst_vertices : -1;
}

void ON_Mesh::RemapVertexArrays(const ON_SimpleArray<int>& map, int new_count)
{
    // Positions and every per-vertex array are compacted by the same map.
    KeepMapped(m_V, map, new_count);
    KeepMapped(m_N, map, new_count);
    KeepMapped(m_T, map, new_count);
    KeepMapped(m_S, map, new_count);
    KeepMapped(m_K, map, new_count);
    KeepMapped(m_C, map, new_count);
}

int ON_Mesh::CullUnusedVertices()
{
    DestroyTopology();
    const int vertex_count = m_V.Count();
    ON_SimpleArray<int> map;
    map.SetCount(vertex_count); // zero: unused
    int kept_faces = 0;
    // Faces with any out-of-range index are dropped here and the rest compacted in place, before
    // vertex use is counted, so only surviving faces mark vertices.
    for (int fi = 0; fi < m_F.Count(); ++fi) {
        const ON_MeshFace& f = m_F[fi];
        if (!f.IndicesInRange(vertex_count))
            continue;
        for (int i : f.vi)
            map[i] = 1;
        m_F[kept_faces++] = f;
    }
    m_F.SetCount(kept_faces);

    int new_count = 0;
    // Marks become new indices in order. Example: marks {1,0,1,1} become {0,-1,1,2}, with
    // new_count 3.
    for (int i = 0; i < vertex_count; ++i)
        map[i] = map[i] ? new_count++ : -1;
    const int removed = vertex_count - new_count;
    // Returns 0 when every vertex is used, even if faces were dropped above.
    if (removed == 0)
        return 0;
    // No face survived, so nothing refers to any vertex, and Destroy clears every array at once.
    if (new_count == 0) {
        Destroy();
        return removed;
    }
    RemapVertexArrays(map, new_count);
    // Every surviving face uses only marked vertices, so map[i] is never -1 here.
    for (ON_MeshFace *f = m_F.Array(), *end = f + m_F.Count(); f < end; ++f)
        for (int& i : f->vi)
            i = map[i];
    return removed;
}

int ON_Mesh::CullDegenerateFaces()
{
    DestroyTopology();
    const int vertex_count = m_V.Count();
    const ON_3fPoint* v = m_V.Array();
    // Kept faces are compacted in place; kept never passes fi.
    int kept = 0;
    for (int fi = 0; fi < m_F.Count(); ++fi) {
        const ON_MeshFace& f = m_F[fi];
        if (!f.IndicesInRange(vertex_count))
            continue;
        // Walk the corners, skipping any that repeat the previous position.
        int corner[4], n = 0;
        // A triangle (a,b,c,c) loses its repeated c here. Example: a quad with positions A,B,B,C
        // gives the corners A,B,C.
        for (int k = 0; k < 4; ++k)
            if (n == 0 || !Coincident(v, f.vi[k], corner[n - 1]))
                corner[n++] = f.vi[k];
        // Drops trailing corners that return to the first position, so A,B,C,A becomes A,B,C.
        while (n > 1 && Coincident(v, corner[n - 1], corner[0]))
            --n;
        if (n < 3)
            continue;
        // Three distinct positions are stored as a triangle, whether the face was a quad with a
        // collapsed side or was already a triangle.
        if (n == 3) {
            m_F[kept++] = ON_MeshFace{{corner[0], corner[1], corner[2], corner[2]}};
            continue;
        }
        // When opposite corners coincide, both triangles of a split along that diagonal would have
        // two coincident corners, so the face is dropped.
        if (Coincident(v, corner[0], corner[2]) || Coincident(v, corner[1], corner[3]))
            continue;
        // A quad with four distinct positions and distinct opposite corners is kept with its
        // original indices.
        m_F[kept++] = f;
    }
    const int removed = m_F.Count() - kept;
    m_F.SetCount(kept);
    return removed;
}

bool ON_Mesh::Compact()
{
    // Faces are culled first, so vertices used only by dropped faces are culled next as well.
    CullDegenerateFaces();
    CullUnusedVertices();
    m_V.Shrink();
    m_F.Shrink();
    m_N.Shrink();
    m_T.Shrink();
    m_S.Shrink();
    m_K.Shrink();
    m_C.Shrink();
    return true;
}

const ON_MeshTopology& ON_Mesh::Topology() const
{
    // Built lazily from a const method, which is why the cache is mutable. The test compares
    // counts only.
    if (!m_top || m_top->m_topvi.Count() != m_V.Count() || m_top->m_topf.Count() != m_F.Count())
        m_top = std::make_unique<ON_MeshTopology>(*this);
    return *m_top;
}

void ON_Mesh::DestroyTopology()
{
    m_top.reset();
}

namespace {

// Box of float triples as six floats; (1,1,1,-1,-1,-1) when there are none.
template <class P> void FloatBox(const ON_SimpleArray<P>& a, int dim, float box[6])
{
    // The box starts inverted (min 1, max -1) in the dimensions used, and unused dimensions stay
    // 0. Example: for m_T with dim 2, box[2] and box[5] are 0.
    for (int k = 0; k < 3; ++k) {
        box[k] = k < dim ? 1.0f : 0.0f;
        box[3 + k] = k < dim ? -1.0f : 0.0f;
    }
    for (int i = 0; i < a.Count(); ++i) {
        const float* p = &a[i].x;
        for (int k = 0; k < dim; ++k) {
            // The first element sets both ends, and later elements only widen them.
            if (i == 0 || p[k] < box[k])
                box[k] = p[k];
            if (i == 0 || p[k] > box[3 + k])
                box[3 + k] = p[k];
        }
    }
}

template <class T>
bool WritePerVertex(ON_BinaryArchive& archive, const ON_SimpleArray<T>& a, int vertex_count)
{
    // A partial array is written as an empty buffer, so a reader sees either a full array or none.
    return a.Count() == vertex_count ? archive.WriteCompressedBuffer(sizeof(T) * a.UnsignedCount(), a.Array())
                                     : archive.WriteCompressedBuffer(0, nullptr);
}

template <class T> bool ReadPlainArray(ON_BinaryArchive& archive, ON_SimpleArray<T>& a)
{
    int count = 0;
    if (!archive.ReadCount(count, sizeof(T)))
        return false;
    a.SetCount(count);
    return archive.ReadByte(sizeof(T) * size_t(count), a.Array());
}

} // namespace

// Version 3.4: compressed arrays, no mesh parameters or curvature statistics,
// and a mapping tag with the nil mapping.
bool ON_Mesh::Write(ON_BinaryArchive& archive) const
{
    const int vcount = m_V.Count();
    const int fcount = m_F.Count();
    float vbox[6], nbox[6], tbox[6];
    FloatBox(m_V, 3, vbox);
    FloatBox(m_N, 3, nbox);
    FloatBox(m_T, 2, tbox);
    // The texture box is stored as min u, min v, max u, max v, leaving out the zero third
    // components.
    const float tex_box[4] = {tbox[0], tbox[1], tbox[3], tbox[4]};
    // The int after the boxes is written as -1, and Read reads it back into closed.
    bool ok = archive.Write3dmChunkVersion(3, 4) && archive.WriteInt(vcount) && archive.WriteInt(fcount) &&
              archive.WriteInterval(m_packed_tex_domain[0]) &&
              archive.WriteInterval(m_packed_tex_domain[1]) && archive.WriteInterval(m_srf_domain[0]) &&
              archive.WriteInterval(m_srf_domain[1]) && archive.WriteDouble(2, m_srf_scale) &&
              archive.WriteFloat(6, vbox) && archive.WriteFloat(6, nbox) && archive.WriteFloat(4, tex_box) &&
              archive.WriteInt(-1);
    // No mesh parameters, no curvature statistics.
    const unsigned char none[5] = {0, 0, 0, 0, 0};
    // Five zero bytes, matching the five presence flags Read checks one by one; zero means no
    // chunk follows.
    ok = ok && archive.WriteByte(5, none);
    // The narrowest width that holds every vertex index: 200 vertices give 1 byte, 300 give 2 and
    // 70000 give 4.
    const int index_size = vcount < 256 ? 1 : vcount < 65536 ? 2 : 4;
    std::string faces(size_t(fcount) * 4 * size_t(index_size), '\0');
    for (int i = 0; i < fcount; ++i) {
        for (int k = 0; k < 4; ++k) {
            // Each index is cast to 32 bits, and its first index_size bytes are stored.
            const auto vi = static_cast<uint32_t>(m_F[i].vi[k]);
            std::memcpy(&faces[(size_t(i) * 4 + size_t(k)) * size_t(index_size)], &vi, size_t(index_size));
        }
    }
    ok = ok && archive.WriteInt(index_size) && archive.WriteByte(faces.size(), faces.data());
    // m_S is not in this group. It comes after the rotate flag and the mapping id, where Read
    // looks for it from minor version 3.
    ok = ok && WritePerVertex(archive, m_V, vcount) && WritePerVertex(archive, m_N, vcount) &&
         WritePerVertex(archive, m_T, vcount) && WritePerVertex(archive, m_K, vcount) &&
         WritePerVertex(archive, m_C, vcount);
    ok = ok && archive.WriteInt(m_packed_tex_rotate ? 1 : 0) && archive.WriteUuid(ON_nil_uuid);
    // Read looks for m_S only when there are vertices, so the two sides must agree.
    if (ok && vcount > 0)
        ok = WritePerVertex(archive, m_S, vcount);
    ON_Xform identity;
    identity.Identity();
    ok = ok && archive.BeginWrite3dmAnonymousChunk(1, 0) && archive.WriteUuid(ON_nil_uuid) &&
         archive.WriteInt(0u) && archive.WriteXform(identity);
    return archive.EndWrite3dmChunk() && ok;
}

bool ON_Mesh::Read(ON_BinaryArchive& archive)
{
    // Starts from an empty mesh, so no old data remains after a read.
    Destroy();
    int major = 0, minor = 0, vcount = 0, fcount = 0, closed = 0;
    // Only major versions 1 and 3 are understood, and major 1 stores its arrays uncompressed.
    if (!archive.Read3dmChunkVersion(major, minor) || (major != 1 && major != 3))
        return false;
    float boxes[16];
    // Negative counts fail at once. The 16 floats are the boxes Write stores; they are read and
    // then discarded.
    bool ok = archive.ReadInt(vcount) && archive.ReadInt(fcount) && vcount >= 0 && fcount >= 0 &&
              archive.ReadInterval(m_packed_tex_domain[0]) && archive.ReadInterval(m_packed_tex_domain[1]) &&
              archive.ReadInterval(m_srf_domain[0]) && archive.ReadInterval(m_srf_domain[1]) &&
              archive.ReadDouble(2, m_srf_scale) && archive.ReadFloat(16, boxes) && archive.ReadInt(closed);
    unsigned char flag = 0;
    for (int i = 0; ok && i < 5; ++i) {
        // Mesh parameters, then four curvature statistics, each in a chunk when present.
        ok = archive.ReadChar(flag) && (flag == 0 || archive.SkipChunk(ON_3dmTypecode::anonymous_chunk));
    }
    int index_size = 0;
    // The face count is bounded by the bytes left in the archive, so a corrupt count fails before
    // the buffer below is allocated.
    ok = ok && archive.ReadInt(index_size) && (index_size == 1 || index_size == 2 || index_size == 4) &&
         size_t(fcount) <= archive.BytesLeft() / (4 * size_t(index_size));
    if (!ok)
        return false;
    std::string faces(size_t(fcount) * 4 * size_t(index_size), '\0');
    if (!archive.ReadByte(faces.size(), faces.data()))
        return false;
    m_F.SetCount(fcount);
    for (int i = 0; i < fcount; ++i) {
        for (int k = 0; k < 4; ++k) {
            uint32_t vi = 0;
            // The 32-bit value starts at zero, so narrow indices come back with their upper bytes
            // clear.
            std::memcpy(&vi, &faces[(size_t(i) * 4 + size_t(k)) * size_t(index_size)], size_t(index_size));
            m_F[i].vi[k] = int(vi);
        }
    }
    if (major == 3) {
        ok = archive.ReadCompressedArray(vcount, m_V) && archive.ReadCompressedArray(vcount, m_N) &&
             archive.ReadCompressedArray(vcount, m_T) && archive.ReadCompressedArray(vcount, m_K) &&
             archive.ReadCompressedArray(vcount, m_C);
    } else {
        ok = ReadPlainArray(archive, m_V) && ReadPlainArray(archive, m_N) && ReadPlainArray(archive, m_T) &&
             ReadPlainArray(archive, m_K) && ReadPlainArray(archive, m_C);
    }
    // A vertex array that disagrees with the header count fails the read.
    if (ok && m_V.Count() != vcount)
        return false;
    int rotate = 0;
    // Later fields are read only for the minor versions that have them: the rotate flag from minor
    // 2, and the mapping id and m_S from minor 3.
    if (ok && minor >= 2) {
        ok = archive.ReadInt(rotate);
        m_packed_tex_rotate = rotate != 0;
    }
    ON_UUID mapping_id;
    if (ok && minor >= 3) {
        ok = archive.ReadUuid(mapping_id);
        if (ok && vcount > 0)
            ok = archive.ReadCompressedArray(vcount, m_S);
    }
    // The mapping tag and later fields are not kept.
    return ok;
}
