/*
 * Turns bodies and plane faces into SAT text. Each add tessellates its input, and facet merges
 * equal points into vertices and matching sides into edges. write then either emits the exact ACIS
 * records of bodies read from ACIS data, or numbers each faceted body's records with Numbers and
 * has put, putFace, putEdges and putVertices append them. Records refer to each other by number,
 * so the counts in records() and the layout in Numbers must agree with the order in which the put
 * methods write.
 */
#include "ArxSatWriter.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <numbers>
#include <unordered_map>

#include "AcDbCurve.h"
#include "AcisSatWriter.h"
#include "ReplacementFile.h"

namespace {

// Text is handed to the file whenever it reaches 1 MiB (1 << 20 bytes) between bodies, so a large
// file is not held in memory whole.
constexpr size_t kFlushSize = size_t(1) << 20;
// Records of a body before its faces (lump, shell), and a face's own
// records before its coedges (face, loop, plane).
constexpr int kBodyHead = 2;
constexpr int kFaceRecords = 3;

// Builds one record: "-<n> <type> <fields> #".
class Record
{
  public:
    // Each Record writes its number and type when made and its " #" terminator when destroyed, so
    // a temporary built in one statement becomes one complete line at the end of that statement,
    // its fields in call order.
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
        char digits[16];
        m_text.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
    }
    Record& real(double value)
    {
        char digits[32];
        m_text += ' ';
        // A negative zero is written as 0 rather than -0; to_chars gives the shortest text that
        // reads back to the same value.
        m_text.append(digits, std::to_chars(digits, digits + sizeof digits, value == 0.0 ? 0.0 : value).ptr);
        return *this;
    }

    std::string& m_text;
};

// Points merge into one vertex only when all three coordinates are exactly equal; no tolerance is
// used.
struct PointKey
{
    double x, y, z;
    bool operator==(const PointKey& o) const { return x == o.x && y == o.y && z == o.z; }
};

struct PointHash
{
    size_t operator()(const PointKey& k) const
    {
        const std::hash<double> h;
        return h(k.x) ^ (h(k.y) * 0x9E3779B97F4A7C15ull) ^ (h(k.z) * 0xC2B2AE3D27D4EB4Full);
    }
};

// Falls back when the vector has zero or non-finite length, so a degenerate face or edge still
// gets a unit direction.
AcGeVector3d Unit(const AcGeVector3d& v, const AcGeVector3d& fallback)
{
    const double length = v.length();
    return length > 0.0 && std::isfinite(length) ? v * (1.0 / length) : fallback;
}

} // namespace

// faceStart ends with the end of the last face, so upper_bound finds an entry past any valid side.
// With faceStart {0, 3, 7}: side 2 wraps to 0, side 4 goes to 5, side 6 wraps to 3.
int ArxSatWriter::Faceted::next(int side) const
{
    // The face holding the side: the last face that starts at or before it.
    const auto after = std::upper_bound(faceStart.begin(), faceStart.end(), side);
    return side + 1 < *after ? side + 1 : *(after - 1);
}

int ArxSatWriter::Faceted::records() const
{
    // Counts what put writes: lump and shell, then face, loop and plane per face, a coedge per
    // corner, an edge and a curve per edge, and a vertex and a point per vertex. A single triangle
    // gives 2 + 3 + 3 + 6 + 6 = 20.
    return kBodyHead + kFaceRecords * faceCount() + static_cast<int>(corners.size()) +
           2 * static_cast<int>(edgeStart.size()) + 2 * static_cast<int>(vertices.size());
}

void ArxSatWriter::add(const ArxModelerBody& body)
{
    // A body with ACIS data is kept for the exact path and still faceted, so the faceted output
    // stays complete if a later add clears m_allExact.
    if (body.acis())
        m_exact.push_back(body);
    else
        m_allExact = false;
    // The triangles come as three points each, giving points.size() / 3 faces of three corners;
    // points beyond a multiple of three are not used.
    const std::vector<AcGePoint3d> points = body.triangles(m_facetRes);
    m_bodies.push_back(facet(points, std::vector<int>(points.size() / 3, 3)));
}

void ArxSatWriter::add(const ArxPlaneFace& face)
{
    m_allExact = false;
    std::vector<AcGePoint3d> points = face.corners();
    // A disc has no corners; its boundary becomes a circle of points in the plane of the two axes
    // that planeAxes gives for its normal.
    if (face.isDisc()) {
        AcGeVector3d x, y;
        AcDbCurve::planeAxes(face.normal(), x, y);
        const int n = ArxModelerBody::pointsPerCircle(m_facetRes);
        for (int i = 0; i < n; ++i) {
            const double angle = 2.0 * std::numbers::pi * i / n;
            points.push_back(face.center() + x * (face.radius() * std::cos(angle)) +
                             y * (face.radius() * std::sin(angle)));
        }
    }
    // The whole face, polygon or disc, becomes a single face through all its points.
    m_bodies.push_back(facet(points, {static_cast<int>(points.size())}));
}

ArxSatWriter::Faceted ArxSatWriter::facet(const std::vector<AcGePoint3d>& points,
                                          const std::vector<int>& faceSizes)
{
    Faceted f;
    std::unordered_map<PointKey, int, PointHash> vertexOf;
    const auto vertex = [&](const AcGePoint3d& p) {
        const auto [it, added] =
            vertexOf.try_emplace(PointKey{p.x, p.y, p.z}, static_cast<int>(f.vertices.size()));
        if (added)
            f.vertices.push_back(p);
        return it->second;
    };
    const auto same = [](const AcGePoint3d& a, const AcGePoint3d& b) {
        return PointKey{a.x, a.y, a.z} == PointKey{b.x, b.y, b.z};
    };
    // faceStart begins at 0 and gains an entry only for each kept face, so dropped faces leave no
    // gap in the numbering.
    f.faceStart.push_back(0);
    size_t at = 0;
    for (const int size : faceSizes) {
        // Repeated corners next to each other are one; a face left with
        // fewer than three corners bounds nothing and is left out.
        std::vector<AcGePoint3d> face;
        // at advances over every point of a face even when the face is dropped afterwards, so the
        // next face starts at its own points. Example: A, A, B, C, A ends as A, B, C after this
        // loop and the one below.
        for (int k = 0; k < size && at < points.size(); ++k, ++at)
            if (face.empty() || !same(face.back(), points[at]))
                face.push_back(points[at]);
        while (face.size() > 1 && same(face.back(), face.front()))
            face.pop_back();
        if (face.size() < 3)
            continue;
        for (const AcGePoint3d& p : face)
            f.corners.push_back(vertex(p));
        f.faceStart.push_back(static_cast<int>(f.corners.size()));
    }
    std::unordered_map<uint64_t, int> edgeOf;
    std::vector<int> firstSide, lastSide; // the first and latest side on each edge
    f.sideEdge.resize(f.corners.size());
    f.partner.assign(f.corners.size(), -1);
    for (int side = 0; side < static_cast<int>(f.corners.size()); ++side) {
        const int from = f.corners[size_t(side)], to = f.corners[size_t(f.next(side))];
        // The key orders the two vertex indices, so sides running either way between the same two
        // vertices find the same edge.
        const uint64_t key = (uint64_t(std::min(from, to)) << 32) | uint64_t(std::max(from, to));
        const auto [it, added] = edgeOf.try_emplace(key, static_cast<int>(f.edgeStart.size()));
        const int edge = it->second;
        if (added) {
            f.edgeStart.push_back(from);
            f.edgeEnd.push_back(to);
            firstSide.push_back(side);
            lastSide.push_back(side);
        } else {
            // Insert into the ring after the latest side, then close it.
            f.partner[size_t(lastSide[size_t(edge)])] = side;
            f.partner[size_t(side)] = firstSide[size_t(edge)];
            lastSide[size_t(edge)] = side;
        }
        f.sideEdge[size_t(side)] = edge;
    }
    return f;
}

// Records from first on: lump and shell, each face's face, loop and plane
// followed by one coedge a side, then the edges, their curves, the vertices
// and their points.
struct ArxSatWriter::Numbers
{
    // Layout for a single triangle from first = 1: lump 1, shell 2, face 3, loop 4, plane 5,
    // coedges 6 to 8, edges 9 to 11, curves 12 to 14, vertices 15 to 17, points 18 to 20.
    Numbers(const Faceted& f, int first)
        : lump(first), shell(first + 1), faces(first + kBodyHead), faceStart(f.faceStart),
          edges(faces + kFaceRecords * f.faceCount() + static_cast<int>(f.corners.size())),
          curves(edges + static_cast<int>(f.edgeStart.size())),
          vertices(curves + static_cast<int>(f.edgeStart.size())),
          points(vertices + static_cast<int>(f.vertices.size())), coedge(f.corners.size())
    {
        // The coedges follow their face's three own records, one per side in corner order.
        for (int face = 0; face < f.faceCount(); ++face)
            for (int side = f.faceStart[size_t(face)]; side < f.faceStart[size_t(face) + 1]; ++side)
                coedge[size_t(side)] = faceRecord(face) + kFaceRecords + side - f.faceStart[size_t(face)];
    }
    // A face's first record.
    int faceRecord(int face) const { return faces + kFaceRecords * face + faceStart[size_t(face)]; }

    int lump, shell, faces;
    const std::vector<int>& faceStart;
    int edges, curves, vertices, points; // the first record of each kind
    std::vector<int> coedge;             // each side's coedge record
};

void ArxSatWriter::put(const Faceted& f, int bodyRecord, int first, std::string& text)
{
    const Numbers at(f, first);
    // The lump refers to its shell and back to the body record; a -1 is written as $-1 and names
    // no record.
    Record(text, at.lump, "lump").ref(-1).ref(-1).ref(at.shell).ref(bodyRecord);
    Record(text, at.shell, "shell")
        .ref(-1)
        .ref(-1)
        .ref(-1)
        .ref(f.faceCount() > 0 ? at.faces : -1)
        .ref(-1)
        .ref(at.lump);
    for (int face = 0; face < f.faceCount(); ++face)
        putFace(f, at, face, text);
    putVertices(f, at, putEdges(f, at, text), text);
}

void ArxSatWriter::putFace(const Faceted& f, const Numbers& at, int face, std::string& text)
{
    const int record = at.faceRecord(face);
    const int begin = f.faceStart[size_t(face)], end = f.faceStart[size_t(face) + 1];
    // Newell's normal holds for any simple polygon, convex or not.
    AcGeVector3d sum(0, 0, 0);
    for (int side = begin; side < end; ++side) {
        const AcGePoint3d& p = f.vertices[size_t(f.corners[size_t(side)])];
        const AcGePoint3d& q = f.vertices[size_t(f.corners[size_t(f.next(side))])];
        sum = sum +
              AcGeVector3d((p.y - q.y) * (p.z + q.z), (p.z - q.z) * (p.x + q.x), (p.x - q.x) * (p.y + q.y));
    }
    const AcGePoint3d& root = f.vertices[size_t(f.corners[size_t(begin)])];
    // Newell's sum follows the corner order by the right-hand rule; a degenerate face falls back
    // to the z axis. The first side's direction serves as the plane's reference direction.
    const AcGeVector3d normal = Unit(sum, AcGeVector3d(0, 0, 1));
    const AcGeVector3d u =
        Unit(f.vertices[size_t(f.corners[size_t(begin + 1)])] - root, AcGeVector3d(1, 0, 0));
    // Faces are chained from the shell by a next-face reference, and the last one ends in -1.
    Record(text, record, "face")
        .ref(-1)
        .ref(face + 1 < f.faceCount() ? at.faceRecord(face + 1) : -1)
        .ref(record + 1)
        .ref(at.shell)
        .ref(-1)
        .ref(record + 2)
        .word("forward single");
    Record(text, record + 1, "loop").ref(-1).ref(-1).ref(at.coedge[size_t(begin)]).ref(record);
    Record(text, record + 2, "plane-surface")
        .ref(-1)
        .point(root)
        .reals(normal.x, normal.y, normal.z)
        .reals(u.x, u.y, u.z)
        .word("forward_v I I I I");
    for (int side = begin; side < end; ++side) {
        const int edge = f.sideEdge[size_t(side)];
        const int partner = f.partner[size_t(side)];
        // Each coedge names the next and previous side of its face (wrapping at the ends), its
        // partner on the same edge and its edge; it is forward when the edge starts at this side's
        // corner and reversed when the side runs against the edge's first side.
        Record(text, at.coedge[size_t(side)], "coedge")
            .ref(-1)
            .ref(at.coedge[size_t(f.next(side))])
            .ref(at.coedge[size_t(side == begin ? end - 1 : side - 1)])
            .ref(partner < 0 ? -1 : at.coedge[size_t(partner)])
            .ref(at.edges + edge)
            .word(f.edgeStart[size_t(edge)] == f.corners[size_t(side)] ? "forward" : "reversed")
            .ref(record + 1)
            .ref(-1);
    }
}

std::vector<int> ArxSatWriter::putEdges(const Faceted& f, const Numbers& at, std::string& text)
{
    const int edges = static_cast<int>(f.edgeStart.size());
    std::vector<int> vertexEdge(f.vertices.size(), -1);
    std::vector<int> edgeSide(f.edgeStart.size(), -1);
    // Going backwards leaves each edge with its lowest side, the side that created the edge.
    for (size_t side = f.sideEdge.size(); side-- > 0;)
        edgeSide[size_t(f.sideEdge[side])] = static_cast<int>(side);
    for (int e = 0; e < edges; ++e) {
        Record(text, at.edges + e, "edge")
            .ref(-1)
            .ref(at.vertices + f.edgeStart[size_t(e)])
            .ref(at.vertices + f.edgeEnd[size_t(e)])
            .ref(at.coedge[size_t(edgeSide[size_t(e)])])
            .ref(at.curves + e)
            .word("forward");
        // Notes each vertex's first edge for putVertices, which needs an edge for every vertex.
        for (const int v : {f.edgeStart[size_t(e)], f.edgeEnd[size_t(e)]})
            if (vertexEdge[size_t(v)] < 0)
                vertexEdge[size_t(v)] = e;
    }
    for (int e = 0; e < edges; ++e) {
        const AcGePoint3d& start = f.vertices[size_t(f.edgeStart[size_t(e)])];
        // The straight curve starts at the edge's start vertex and points toward its end; an edge
        // of zero length falls back to the x axis.
        const AcGeVector3d direction =
            Unit(f.vertices[size_t(f.edgeEnd[size_t(e)])] - start, AcGeVector3d(1, 0, 0));
        Record(text, at.curves + e, "straight-curve")
            .ref(-1)
            .point(start)
            .reals(direction.x, direction.y, direction.z)
            .word("I I");
    }
    return vertexEdge;
}

void ArxSatWriter::putVertices(const Faceted& f, const Numbers& at, const std::vector<int>& vertexEdge,
                               std::string& text)
{
    // Every vertex is a corner of a kept face, so it lies on an edge.
    for (size_t v = 0; v < f.vertices.size(); ++v)
        Record(text, at.vertices + static_cast<int>(v), "vertex")
            .ref(-1)
            .ref(at.edges + vertexEdge[v])
            .ref(at.points + static_cast<int>(v));
    for (size_t v = 0; v < f.vertices.size(); ++v)
        Record(text, at.points + static_cast<int>(v), "point").ref(-1).point(f.vertices[v]);
}

bool ArxSatWriter::write(ReplacementFile& file) const
{
    // The exact path needs at least one body and every added item to be an ACIS body; otherwise,
    // including when nothing was added, the faceted bodies are written.
    if (m_allExact && !m_exact.empty()) {
        // Boundary representations keep their exact surfaces and curves.
        std::string text = AcisSatWriter::header(static_cast<int>(m_exact.size()));
        int next = 0;
        for (const ArxModelerBody& body : m_exact) {
            int count = 0;
            // Each body's records are numbered on from the previous body's, and count returns how
            // many it wrote.
            text += AcisSatWriter::records(*body.acis(), body.placement(), next, count);
            next += count;
        }
        text += AcisSatWriter::kEnd;
        return file.Write(text.data(), text.size());
    }
    static const char kProduct[] = "Linux CAD host";
    static const char kAcis[] = "ACIS 4.0";
    static const char kDate[] = "Thu Jan 01 00:00:00 1970";
    // The header's entity count is the number of bodies.
    std::string text = "400 0 " + std::to_string(m_bodies.size()) + " 0\n";
    text += std::to_string(std::strlen(kProduct)) + " " + kProduct + " " +
            std::to_string(std::strlen(kAcis)) + " " + kAcis + " " + std::to_string(std::strlen(kDate)) +
            " " + kDate + "\n";
    text += "1 9.9999999999999995e-007 1e-010\n";
    // The bodies come first, as the header's count of entities says; each
    // body's own records follow in turn.
    int next = bodyCount();
    for (int i = 0; i < bodyCount(); ++i) {
        Record(text, i, "body").ref(-1).ref(next).ref(-1).ref(-1);
        next += m_bodies[size_t(i)].records();
    }
    // Restarts the same numbering the body records used, so each put begins at the record its body
    // refers to.
    next = bodyCount();
    for (int i = 0; i < bodyCount(); ++i) {
        put(m_bodies[size_t(i)], i, next, text);
        next += m_bodies[size_t(i)].records();
        // The text is flushed only between bodies, so each write ends after a complete record.
        if (text.size() >= kFlushSize) {
            if (!file.Write(text.data(), text.size()))
                return false;
            text.clear();
        }
    }
    text += "End-of-ACIS-data\n";
    return file.Write(text.data(), text.size());
}
