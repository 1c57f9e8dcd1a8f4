/*
 * Builds mesh topology in three passes that must run in this order. Mesh vertices with
 * bit-identical positions are grouped into topology vertices, face sides joining two distinct
 * groups are merged into edges, and each group is then given the list of its edges. Each pass
 * counts, turns the counts into offsets and fills one flat list. Per-vertex and per-edge pointers
 * point into those lists, so they stay usable only while the lists keep their size. The topology
 * keeps a pointer to the mesh it was built from.
 */
#include "ON_MeshTopology.h"

#include "ON_Mesh.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <vector>

namespace {

uint32_t CoordinateBits(float f)
{
    return f == 0.0f ? 0u : std::bit_cast<uint32_t>(f); // -0 joins +0
}

uint64_t PositionHash(const ON_3fPoint& p)
{
    uint64_t h = CoordinateBits(p.x) * 0x9E3779B97F4A7C15ull;
    h ^= (h >> 29) ^ CoordinateBits(p.y) * 0xC2B2AE3D27D4EB4Full;
    h ^= (h >> 31) ^ CoordinateBits(p.z) * 0x165667B19E3779F9ull;
    return h ^ (h >> 32);
}

bool SamePosition(const ON_3fPoint& a, const ON_3fPoint& b)
{
    // Uses the same bits as PositionHash, so two positions equal here always land in the same
    // probe chain. NaN coordinates with equal bits also match.
    return CoordinateBits(a.x) == CoordinateBits(b.x) && CoordinateBits(a.y) == CoordinateBits(b.y) &&
           CoordinateBits(a.z) == CoordinateBits(b.z);
}

// Turns counts[0..n) into start offsets (with counts[n] = total).
void CountsToOffsets(std::vector<int>& counts)
{
    // Example: {2,0,3,0} becomes {0,2,2,5}, with the extra last slot ending as the total.
    int sum = 0;
    for (int& c : counts) {
        const int count = c;
        c = sum;
        sum += count;
    }
}

// Side of a face: its higher topology vertex, its face and its side number. Sorting groups all
// sides of one edge together, ordered by face.
struct Side
{
    int hi;
    int fi;
    int k;
    bool operator<(const Side& o) const
    {
        return hi != o.hi ? hi < o.hi : (fi != o.fi ? fi < o.fi : k < o.k);
    }
};

} // namespace

ON_MeshTopology::ON_MeshTopology(const ON_Mesh& mesh) : m_mesh(&mesh)
{
    BuildVertices();
    BuildEdges();
    LinkVertexEdges();
}

ON_3dPoint ON_MeshTopology::TopVertexPoint(int topv_index) const
{
    return ON_3dPoint(m_mesh->m_V[m_topv[topv_index].m_vi[0]]);
}

void ON_MeshTopology::BuildVertices()
{
    const int n = m_mesh->m_V.Count();
    const ON_3fPoint* v = m_mesh->m_V.Array();
    m_topvi.SetCount(n);
    // Open addressing keyed by position; slots hold each group's first
    // vertex. The table starts small and doubles when half full, so meshes
    // with many shared corners keep it in cache.
    size_t size = 16;
    // Sizes stay powers of two, so the mask below wraps the probes.
    while (size < size_t(n) / 2)
        size *= 2;
    std::vector<int> slots(size, -1);
    std::vector<int> first; // group -> its first mesh vertex
    const auto slot_of = [&](int i) {
        size_t s = size_t(PositionHash(v[i])) & (size - 1);
        // Linear probing until it reaches an empty slot or a slot whose first vertex has the same
        // position.
        while (slots[s] >= 0 && !SamePosition(v[slots[s]], v[i]))
            s = (s + 1) & (size - 1);
        return s;
    };
    for (int i = 0; i < n; ++i) {
        const size_t s = slot_of(i);
        if (slots[s] >= 0) {
            // A later vertex at a known position joins that group.
            m_topvi[i] = m_topvi[slots[s]];
            continue;
        }
        slots[s] = i;
        m_topvi[i] = int(first.size());
        first.push_back(i);
        // Once the groups fill more than half the slots, the table doubles and only each group's
        // first vertex is reinserted.
        if (2 * first.size() > size) {
            size *= 2;
            slots.assign(size, -1);
            for (int f : first)
                slots[slot_of(f)] = f;
        }
    }
    const int topv_count = int(first.size());

    // Counting sort of vertices by group keeps indices ascending within each group, so m_vi[0] is
    // the group's lowest vertex index, the one TopVertexPoint reads.
    std::vector<int> start(size_t(topv_count) + 1, 0);
    for (int i = 0; i < n; ++i)
        ++start[size_t(m_topvi[i])];
    CountsToOffsets(start);
    m_vi_list.SetCount(n);
    std::vector<int> fill(start.begin(), start.end() - 1);
    for (int i = 0; i < n; ++i)
        m_vi_list[fill[size_t(m_topvi[i])]++] = i;
    m_topv.SetCount(topv_count);
    for (int t = 0; t < topv_count; ++t) {
        m_topv[t].m_v_count = start[size_t(t) + 1] - start[size_t(t)];
        m_topv[t].m_vi = m_vi_list.Array() + start[size_t(t)];
    }
}

void ON_MeshTopology::BuildEdges()
{
    const int vertex_count = m_mesh->m_V.Count();
    const int face_count = m_mesh->m_F.Count();
    const ON_MeshFace* faces = m_mesh->m_F.Array();
    m_topf.SetCount(face_count);

    // Bucket every face side by its lower topology vertex (counting sort),
    // then order each small bucket by (upper vertex, face, side).
    const auto side_ends = [this](const ON_MeshFace& f, int k, int& a, int& b) {
        // Side k runs from corner k-1 to corner k, so a triangle uses sides 0 to 2, with side 0
        // joining vi[2] to vi[0]. A side whose two ends share a group gets no edge.
        a = m_topvi[f.vi[(k + 3) % 4]];
        b = m_topvi[f.vi[k]];
        return a != b;
    };
    const auto side_count = [](const ON_MeshFace& f) { return f.IsTriangle() ? 3 : 4; };
    std::vector<int> start(size_t(m_topv.Count()) + 1, 0);
    for (int fi = 0; fi < face_count; ++fi) {
        // Faces with out-of-range indices get no sides and keep a default m_topf entry.
        if (!faces[fi].IndicesInRange(vertex_count))
            continue;
        for (int k = 0, a, b; k < side_count(faces[fi]); ++k)
            if (side_ends(faces[fi], k, a, b))
                ++start[size_t(std::min(a, b))];
    }
    CountsToOffsets(start);
    std::vector<Side> sides(size_t(start.back()));
    std::vector<int> fill(start.begin(), start.end() - 1);
    for (int fi = 0; fi < face_count; ++fi) {
        if (!faces[fi].IndicesInRange(vertex_count))
            continue;
        for (int k = 0, a, b; k < side_count(faces[fi]); ++k)
            if (side_ends(faces[fi], k, a, b))
                sides[size_t(fill[size_t(std::min(a, b))]++)] = Side{std::max(a, b), fi, k};
    }

    m_topfi_list.SetCount(int(sides.size()));
    // Sized for sides shared in pairs; any extra edges just grow the array.
    m_tope.Reserve(sides.size() / 2 + 1);
    for (int lo = 0; lo < m_topv.Count(); ++lo) {
        Side* begin = sides.data() + start[size_t(lo)];
        Side* end = sides.data() + start[size_t(lo) + 1];
        std::sort(begin, end);
        // Within a sorted bucket, each run of sides with the same upper vertex becomes one edge.
        // Its face list is that run's slice of m_topfi_list, at the same offsets as in sides.
        for (Side* s = begin; s < end;) {
            const int e = m_tope.Count();
            ON_MeshTopologyEdge& edge = m_tope.AppendNew();
            edge.m_topvi[0] = lo;
            edge.m_topvi[1] = s->hi;
            const int first = int(s - sides.data());
            edge.m_topfi = m_topfi_list.Array() + first;
            for (const int hi = s->hi; s < end && s->hi == hi; ++s) {
                m_topfi_list[int(s - sides.data())] = s->fi;
                ON_MeshTopologyFace& face = m_topf[s->fi];
                face.m_topei[s->k] = e;
                // 0 when the side runs from the lower vertex to the upper one, 1 when it runs the
                // other way.
                face.m_reve[s->k] = m_topvi[faces[s->fi].vi[(s->k + 3) % 4]] == lo ? 0 : 1;
            }
            edge.m_topf_count = int(s - sides.data()) - first;
        }
    }
    for (int fi = 0; fi < face_count; ++fi) {
        // A triangle has no fourth side, so slot 3 repeats slot 2's edge and direction.
        if (!faces[fi].IsTriangle())
            continue;
        m_topf[fi].m_topei[3] = m_topf[fi].m_topei[2];
        m_topf[fi].m_reve[3] = m_topf[fi].m_reve[2];
    }
}

void ON_MeshTopology::LinkVertexEdges()
{
    std::vector<int> start(size_t(m_topv.Count()) + 1, 0);
    // Each edge counts once at each of its two ends, which always differ.
    for (int e = 0; e < m_tope.Count(); ++e) {
        ++start[size_t(m_tope[e].m_topvi[0])];
        ++start[size_t(m_tope[e].m_topvi[1])];
    }
    CountsToOffsets(start);
    m_topei_list.SetCount(start.back());
    std::vector<int> fill(start.begin(), start.end() - 1);
    // Each vertex's edges are listed in ascending edge index.
    for (int e = 0; e < m_tope.Count(); ++e)
        for (int end : m_tope[e].m_topvi)
            m_topei_list[fill[size_t(end)]++] = e;
    for (int t = 0; t < m_topv.Count(); ++t) {
        m_topv[t].m_tope_count = start[size_t(t) + 1] - start[size_t(t)];
        m_topv[t].m_topei = m_topei_list.Array() + start[size_t(t)];
    }
}
