/*
 * Writes modeler bodies as SAT text in three stages. facet turns each body's triangles into shared
 * vertices and edges: it drops triangles with a repeated corner and links the sides that share an
 * edge into rings. put writes one body's records in a fixed block order, with cross-references as
 * computed record numbers. write emits the header, one record per body, then each body's block,
 * handing text to the file in chunks. Faceted::records and put must agree on that layout, or the
 * references point at the wrong records.
 */
#include "ArxSatWriter.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <unordered_map>

#include "ReplacementFile.h"

namespace {

// Text goes to the file once it reaches 1 MiB. The check runs after each body, so one large body
// can push the buffer past that size.
constexpr size_t kFlushSize = size_t(1) << 20;
// Records of a body before its faces (lump, shell), and a triangle's own
// records (face, loop, plane, three coedges).
constexpr int kBodyHead = 2;
constexpr int kTriangleRecords = 6;

// Builds one record: "-<n> <type> <fields> #".
class Record
{
  public:
    // The record opens here, and the destructor adds the closing " #", so a temporary built in one
    // expression is complete when its statement ends.
    Record(std::string& text, int number, const char* type) : m_text(text)
    {
        m_text += '-';
        integer(number);
        m_text += ' ';
        m_text += type;
    }
    ~Record() { m_text += " #\n"; }
    Record(const Record&) = delete;
    Record& operator=(const Record&) = delete;

    // A reference prints as "$n"; -1 gives "$-1", which is used throughout for no record.
    Record& ref(int number)
    {
        m_text += " $";
        integer(number);
        return *this;
    }
    Record& word(const char* text)
    {
        m_text += ' ';
        m_text += text;
        return *this;
    }
    Record& reals(double x, double y, double z) { return real(x).real(y).real(z); }
    Record& point(const AcGePoint3d& p) { return reals(p.x, p.y, p.z); }

  private:
    void integer(int value)
    {
        // Sixteen characters hold any 32-bit int, the longest being eleven with its sign.
        char digits[16];
        m_text.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
    }
    Record& real(double value)
    {
        // Thirty-two characters hold the shortest round-trip form to_chars gives for any double.
        char digits[32];
        m_text += ' ';
        // Negative zero compares equal to 0.0, so it is printed as plain 0.
        m_text.append(digits, std::to_chars(digits, digits + sizeof digits, value == 0.0 ? 0.0 : value).ptr);
        return *this;
    }

    std::string& m_text;
};

struct PointKey
{
    double x, y, z;
    // Comparison is exact: only equal coordinates merge into one vertex, so points a rounding
    // error apart stay separate.
    bool operator==(const PointKey& o) const { return x == o.x && y == o.y && z == o.z; }
};

struct PointHash
{
    size_t operator()(const PointKey& k) const
    {
        const std::hash<double> h;
        // Each coordinate's hash gets a different multiplier, so permuted points such as (1,2,3)
        // and (3,2,1) are less likely to hash alike.
        return h(k.x) ^ (h(k.y) * 0x9E3779B97F4A7C15ull) ^ (h(k.z) * 0xC2B2AE3D27D4EB4Full);
    }
};

AcGeVector3d Unit(const AcGeVector3d& v, const AcGeVector3d& fallback)
{
    const double length = v.length();
    // A zero, infinite or NaN length gives the fallback, so a collinear triangle or a zero-length
    // edge still writes a finite direction.
    return length > 0.0 && std::isfinite(length) ? v * (1.0 / length) : fallback;
}

} // namespace

int ArxSatWriter::Faceted::records() const
{
    // The count follows put's layout: lump and shell, six per triangle, an edge and a curve per
    // edge, and a vertex and a point per vertex. A cube with 12 triangles, 18 edges and 8 vertices
    // gives 2 + 72 + 36 + 16 = 126.
    const int triangles = static_cast<int>(corners.size() / 3);
    return kBodyHead + kTriangleRecords * triangles + 2 * static_cast<int>(edgeStart.size()) +
           2 * static_cast<int>(vertices.size());
}

void ArxSatWriter::add(const ArxModelerBody& body)
{
    // The body is faceted at the writer's resolution when it is added, and its points are copied
    // into the stored Faceted.
    m_bodies.push_back(facet(body.triangles(m_facetRes)));
}

ArxSatWriter::Faceted ArxSatWriter::facet(const std::vector<AcGePoint3d>& triangles)
{
    Faceted f;
    std::unordered_map<PointKey, int, PointHash> vertexOf;
    const auto vertex = [&](const AcGePoint3d& p) {
        // try_emplace keeps the first index of a repeated point, so distinct points are numbered
        // in order of first appearance.
        const auto [it, added] =
            vertexOf.try_emplace(PointKey{p.x, p.y, p.z}, static_cast<int>(f.vertices.size()));
        if (added)
            f.vertices.push_back(p);
        return it->second;
    };
    // Trailing points that do not make a whole triangle are ignored.
    for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
        const int a = vertex(triangles[i]), b = vertex(triangles[i + 1]), c = vertex(triangles[i + 2]);
        // A triangle with a repeated corner bounds nothing.
        if (a != b && b != c && c != a)
            f.corners.insert(f.corners.end(), {a, b, c});
    }
    std::unordered_map<uint64_t, int> edgeOf;
    std::vector<int> lastSide; // the latest side found on each edge
    f.sideEdge.resize(f.corners.size());
    // Partners start at -1, so a side left alone on its edge stays unpaired.
    f.partner.assign(f.corners.size(), -1);
    std::vector<int> firstSide;
    for (size_t side = 0; side < f.corners.size(); ++side) {
        // Side k of a triangle runs from corner k to corner (k+1) mod 3. Side 5 is the third side
        // of triangle 1, running from index 5 back to 5 - 2 + 0 = 3.
        const int from = f.corners[side], to = f.corners[side - side % 3 + (side + 1) % 3];
        // The key ignores direction, so sides a→b and b→a share one edge; each index takes 32 bits
        // of the key.
        const uint64_t key = (uint64_t(std::min(from, to)) << 32) | uint64_t(std::max(from, to));
        const auto [it, added] = edgeOf.try_emplace(key, static_cast<int>(f.edgeStart.size()));
        const int edge = it->second;
        // The side that creates an edge fixes the edge's direction, which later decides whether
        // each coedge is forward or reversed.
        if (added) {
            f.edgeStart.push_back(from);
            f.edgeEnd.push_back(to);
            firstSide.push_back(static_cast<int>(side));
            lastSide.push_back(static_cast<int>(side));
        } else {
            // Insert into the ring after the latest side, then close it.
            f.partner[size_t(lastSide[size_t(edge)])] = static_cast<int>(side);
            f.partner[side] = firstSide[size_t(edge)];
            lastSide[size_t(edge)] = static_cast<int>(side);
        }
        f.sideEdge[side] = edge;
    }
    return f;
}

void ArxSatWriter::put(const Faceted& f, int bodyRecord, int first, std::string& text)
{
    const int triangles = static_cast<int>(f.corners.size() / 3);
    const int edges = static_cast<int>(f.edgeStart.size());
    // A body's block is laid out as lump, shell, six records per triangle, then all edges, all
    // curves, all vertices and all points. With first 5, 12 triangles and 18 edges, the edges
    // start at 79, the curves at 97, the vertices at 115 and the points at 123.
    const int lump = first, shell = first + 1, faces = first + kBodyHead;
    const int edgeRecords = faces + kTriangleRecords * triangles, curves = edgeRecords + edges;
    const int vertexRecords = curves + edges, points = vertexRecords + static_cast<int>(f.vertices.size());
    const auto coedge = [&](int side) {
        // Side s's coedge is record 3 + s mod 3 among its triangle's six; -1 passes through as no
        // record.
        return side < 0 ? -1 : faces + kTriangleRecords * (side / 3) + 3 + side % 3;
    };

    Record(text, lump, "lump").ref(-1).ref(-1).ref(shell).ref(bodyRecord);
    // A body with no triangles gets a shell without a face reference.
    Record(text, shell, "shell").ref(-1).ref(-1).ref(-1).ref(triangles > 0 ? faces : -1).ref(-1).ref(lump);
    for (int t = 0; t < triangles; ++t) {
        const int face = faces + kTriangleRecords * t;
        const AcGePoint3d& a = f.vertices[size_t(f.corners[size_t(3 * t)])];
        const AcGePoint3d& b = f.vertices[size_t(f.corners[size_t(3 * t + 1)])];
        const AcGePoint3d& c = f.vertices[size_t(f.corners[size_t(3 * t + 2)])];
        // The normal follows the corner order and u follows the first side; the fallbacks apply
        // only when the triangle or that side has no finite length.
        const AcGeVector3d normal = Unit((b - a).crossProduct(c - a), AcGeVector3d(0, 0, 1));
        const AcGeVector3d u = Unit(b - a, AcGeVector3d(1, 0, 0));
        // Faces are chained in order; the last one's next reference is -1.
        Record(text, face, "face")
            .ref(-1)
            .ref(t + 1 < triangles ? face + kTriangleRecords : -1)
            .ref(face + 1)
            .ref(shell)
            .ref(-1)
            .ref(face + 2)
            .word("forward single");
        Record(text, face + 1, "loop").ref(-1).ref(-1).ref(face + 3).ref(face);
        Record(text, face + 2, "plane-surface")
            .ref(-1)
            .point(a)
            .reals(normal.x, normal.y, normal.z)
            .reals(u.x, u.y, u.z)
            .word("forward_v I I I I");
        for (int k = 0; k < 3; ++k) {
            const int side = 3 * t + k;
            const int edge = f.sideEdge[size_t(side)];
            // The next and previous coedges go round the triangle's loop. The partner is the
            // coedge across the edge, and the sense depends on whether this side starts at the
            // edge's start.
            Record(text, face + 3 + k, "coedge")
                .ref(-1)
                .ref(face + 3 + (k + 1) % 3)
                .ref(face + 3 + (k + 2) % 3)
                .ref(coedge(f.partner[size_t(side)]))
                .ref(edgeRecords + edge)
                .word(f.edgeStart[size_t(edge)] == f.corners[size_t(side)] ? "forward" : "reversed")
                .ref(face + 1)
                .ref(-1);
        }
    }
    std::vector<int> vertexEdge(f.vertices.size(), -1);
    std::vector<int> edgeSide(f.edgeStart.size(), -1);
    // Walking the sides backwards leaves each edge referring to its lowest-numbered side, the one
    // that created it.
    for (size_t side = f.sideEdge.size(); side-- > 0;)
        edgeSide[size_t(f.sideEdge[side])] = static_cast<int>(side);
    for (int e = 0; e < edges; ++e) {
        Record(text, edgeRecords + e, "edge")
            .ref(-1)
            .ref(vertexRecords + f.edgeStart[size_t(e)])
            .ref(vertexRecords + f.edgeEnd[size_t(e)])
            .ref(coedge(edgeSide[size_t(e)]))
            .ref(curves + e)
            .word("forward");
        // Each vertex refers to the first edge, in edge order, that touches it. A vertex used only
        // by dropped triangles keeps -1.
        for (const int v : {f.edgeStart[size_t(e)], f.edgeEnd[size_t(e)]})
            if (vertexEdge[size_t(v)] < 0)
                vertexEdge[size_t(v)] = e;
    }
    for (int e = 0; e < edges; ++e) {
        const AcGePoint3d& start = f.vertices[size_t(f.edgeStart[size_t(e)])];
        const AcGeVector3d direction =
            Unit(f.vertices[size_t(f.edgeEnd[size_t(e)])] - start, AcGeVector3d(1, 0, 0));
        Record(text, curves + e, "straight-curve")
            .ref(-1)
            .point(start)
            .reals(direction.x, direction.y, direction.z)
            .word("I I");
    }
    for (size_t v = 0; v < f.vertices.size(); ++v)
        Record(text, vertexRecords + static_cast<int>(v), "vertex")
            .ref(-1)
            .ref(vertexEdge[v] < 0 ? -1 : edgeRecords + vertexEdge[v])
            .ref(points + static_cast<int>(v));
    for (size_t v = 0; v < f.vertices.size(); ++v)
        Record(text, points + static_cast<int>(v), "point").ref(-1).point(f.vertices[v]);
}

bool ArxSatWriter::write(ReplacementFile& file) const
{
    static const char kProduct[] = "Linux CAD host";
    static const char kAcis[] = "ACIS 4.0";
    static const char kDate[] = "Thu Jan 01 00:00:00 1970";
    // The third number in the header is the body count, matching the body records written first.
    std::string text = "400 0 " + std::to_string(m_bodies.size()) + " 0\n";
    text += std::to_string(std::strlen(kProduct)) + " " + kProduct + " " +
            std::to_string(std::strlen(kAcis)) + " " + kAcis + " " + std::to_string(std::strlen(kDate)) +
            " " + kDate + "\n";
    text += "1 9.9999999999999995e-007 1e-010\n";
    // The bodies come first, as the header's count of entities says; each
    // body's own records follow in turn.
    int next = bodyCount();
    for (int i = 0; i < bodyCount(); ++i) {
        // Each body record refers to its lump, the first record of its block; the blocks follow
        // all the body records, in body order.
        Record(text, i, "body").ref(-1).ref(next).ref(-1).ref(-1);
        next += m_bodies[size_t(i)].records();
    }
    // next is reset so that this loop assigns the same block starts as the body records above.
    next = bodyCount();
    for (int i = 0; i < bodyCount(); ++i) {
        put(m_bodies[size_t(i)], i, next, text);
        next += m_bodies[size_t(i)].records();
        if (text.size() >= kFlushSize) {
            // A failed write stops at once, leaving the file partly written.
            if (!file.Write(text.data(), text.size()))
                return false;
            text.clear();
        }
    }
    text += "End-of-ACIS-data\n";
    // The rest of the text and the end marker go out in one last write, whose result is returned.
    return file.Write(text.data(), text.size());
}
