/*
 * Writes an AcisBody as SAT text. records() works in two passes. The first fills a Layout that
 * gives a record number to every entity the lumps reach, with map keys so that a shared edge,
 * vertex, point, surface or curve is numbered once. The second writes each record into a map keyed
 * by its number and then joins them in ascending order, so records come out in number order
 * whatever order they are written in. Pointers are "$N" record numbers, and -1 means null. The
 * first and count parameters let callers number several bodies in a row in one file.
 */
#include "AcisSatWriter.h"

#include <charconv>
#include <cmath>
#include <map>
#include <vector>

namespace {

// Appends space-separated SAT tokens to a string it borrows. Each call adds one token and a
// trailing space, and end() closes the record with "#\n".
class Out
{
  public:
    explicit Out(std::string& text) : m_text(text) {}

    Out& word(const char* w)
    {
        m_text += w;
        m_text += ' ';
        return *this;
    }
    Out& ptr(int index)
    {
        m_text += '$';
        m_text += std::to_string(index);
        m_text += ' ';
        return *this;
    }
    Out& num(double value)
    {
        char digits[32];
        // to_chars gives the shortest form that reads back to the same double, and 32 characters
        // are enough for it.
        m_text.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
        m_text += ' ';
        return *this;
    }
    Out& point(const AcGePoint3d& p) { return num(p.x).num(p.y).num(p.z); }
    Out& vec(const AcGeVector3d& v) { return num(v.x).num(v.y).num(v.z); }
    // The entity's type and its attribute, id and history fields.
    Out& start(const char* type) { return word(type).ptr(-1).word("-1").ptr(-1); }
    void end() { m_text += "#\n"; }

  private:
    std::string& m_text;
};

// Record numbers for everything the lumps reach, in writing order.
struct Layout
{
    int body = 0, transform = 0;
    std::vector<int> lump, shell;       // per lump
    std::map<int, int> face;            // body face -> record
    std::vector<std::vector<int>> loop; // per written face, per loop
    std::vector<std::vector<std::vector<int>>> coedge;
    std::map<int, int> edge, vertex, point, surface, curve;
    int next = 0;

    int take() { return next++; }
    // The first call for a key takes the next number, and later calls return the same one. For
    // example, a vertex shared by three edges gets a single vertex record.
    int of(std::map<int, int>& table, int key)
    {
        const auto [it, fresh] = table.try_emplace(key, 0);
        if (fresh)
            it->second = take();
        return it->second;
    }
};

} // namespace

std::string AcisSatWriter::header(int bodies)
{
    // The body count goes in the third field of the first line.
    return "700 0 " + std::to_string(bodies) +
           " 0\n@9 CAD host @12 ACIS 7.0 NT @24 Thu Jan 01 00:00:00 1970\n1 9.9999999999999995e-07 1e-10\n";
}

// A lone body is numbered from 0 and closed with kEnd.
std::string AcisSatWriter::file(const AcisBody& body, const AcGeMatrix3d& placement)
{
    int count = 0;
    return header(1) + records(body, placement, 0, count) + kEnd;
}

// first is the number given to this body's first record. count receives how many numbers were
// used, so the next body can start at first + count.
std::string AcisSatWriter::records(const AcisBody& body, const AcGeMatrix3d& placement, int first, int& count)
{
    Layout at;
    at.next = first;
    // The body and its transform always take the first two numbers.
    at.body = at.take();
    at.transform = at.take();
    // Coedges on each edge, to ring them as partners.
    std::map<int, std::vector<int>> onEdge;
    std::vector<const AcisBody::Coedge*> coedges;
    std::vector<int> writtenFaces;
    for (const AcisBody::Lump& lump : body.lumps) {
        at.lump.push_back(at.take());
        at.shell.push_back(at.take());
        for (int f : lump.faces) {
            at.of(at.face, f);
            writtenFaces.push_back(f);
        }
    }
    // Each face's loops are numbered in order, each followed by its coedges, and the face's
    // surface comes after its loops. The order of at.loop and at.coedge follows writtenFaces.
    for (int f : writtenFaces) {
        const AcisBody::Face& face = body.faces[static_cast<std::size_t>(f)];
        auto& loops = at.loop.emplace_back();
        auto& faceCoedges = at.coedge.emplace_back();
        for (const AcisBody::Loop& loop : face.loops) {
            loops.push_back(at.take());
            auto& ids = faceCoedges.emplace_back();
            for (const AcisBody::Coedge& c : loop.coedges) {
                ids.push_back(at.take());
                // onEdge keeps every coedge record on an edge, in the order met. It later provides
                // both the partner ring and each edge's first coedge.
                onEdge[c.edge].push_back(ids.back());
                coedges.push_back(&c);
            }
        }
        at.of(at.surface, face.surface);
    }
    // Edges are numbered in order of edge index, and each edge's vertices and curve are numbered
    // with it. Points follow after all of them, one per vertex.
    for (const auto& [e, ids] : onEdge) {
        const AcisBody::Edge& edge = body.edges[static_cast<std::size_t>(e)];
        at.of(at.edge, e);
        at.of(at.vertex, edge.start);
        at.of(at.vertex, edge.end);
        if (edge.curve >= 0)
            at.of(at.curve, edge.curve);
    }
    for (const auto& [v, record] : at.vertex)
        at.of(at.point, v);
    count = at.next - first;

    // Records must come in number order: gather them by number, then join.
    std::map<int, std::string> text;
    // text[number] creates the entry if needed. Out keeps a reference into the map's value, which
    // stays valid because std::map nodes never move.
    const auto record = [&](int number) -> Out { return Out(text[number]); };
    record(at.body).start("body").ptr(at.lump.front()).ptr(-1).ptr(at.transform).end();
    {
        // The 3x3 part is divided by the scale, and the scale is written separately after the
        // translation. Because the loops index entry[column][row], each written triple is one
        // column of the matrix, the image of one axis.
        const double scale = placement.scale();
        Out t = record(at.transform);
        t.word("transform").ptr(-1).word("-1");
        for (int row = 0; row < 3; ++row)
            for (int column = 0; column < 3; ++column)
                t.num(placement.entry[column][row] / scale);
        t.num(placement.entry[0][3]).num(placement.entry[1][3]).num(placement.entry[2][3]).num(scale);
        t.word("rotate").word(placement.isMirroring() ? "reflect" : "no_reflect").word("no_shear").end();
    }
    std::size_t written = 0;
    for (std::size_t l = 0; l < body.lumps.size(); ++l) {
        // Lumps are chained through their next pointers, and the last one gets null.
        const int nextLump = l + 1 < body.lumps.size() ? at.lump[l + 1] : -1;
        record(at.lump[l]).start("lump").ptr(nextLump).ptr(at.shell[l]).ptr(at.body).end();
        const std::vector<int>& faces = body.lumps[l].faces;
        record(at.shell[l])
            .start("shell")
            .ptr(-1)
            .ptr(-1)
            .ptr(faces.empty() ? -1 : at.face[faces.front()])
            .ptr(-1)
            .ptr(at.lump[l])
            .end();
        // written counts faces across all lumps in the order they were numbered, so it indexes
        // at.loop and at.coedge in step.
        for (std::size_t k = 0; k < faces.size(); ++k, ++written) {
            const AcisBody::Face& face = body.faces[static_cast<std::size_t>(faces[k])];
            const std::vector<int>& loops = at.loop[written];
            Out f = record(at.face[faces[k]]);
            f.start("face")
                .ptr(k + 1 < faces.size() ? at.face[faces[k + 1]] : -1)
                .ptr(loops.empty() ? -1 : loops.front())
                .ptr(at.shell[l])
                .ptr(-1)
                .ptr(at.surface[face.surface])
                .word(face.reversed ? "reversed" : "forward");
            // A double-sided face adds "double out"; any other face adds "single".
            if (face.doubleSided)
                f.word("double").word("out");
            else
                f.word("single");
            f.end();
            for (std::size_t i = 0; i < loops.size(); ++i) {
                const std::vector<int>& ids = at.coedge[written][i];
                record(loops[i])
                    .start("loop")
                    .ptr(i + 1 < loops.size() ? loops[i + 1] : -1)
                    .ptr(ids.front())
                    .ptr(at.face[faces[k]])
                    .end();
                const AcisBody::Loop& loop = face.loops[i];
                for (std::size_t j = 0; j < ids.size(); ++j) {
                    const AcisBody::Coedge& c = loop.coedges[j];
                    const std::vector<int>& ring = onEdge[c.edge];
                    int partner = -1;
                    // Each coedge points to the next coedge on the same edge, wrapping around the
                    // ring. For example, a ring [12, 30] pairs 12 with 30 and 30 with 12. An edge
                    // with a single coedge gets null.
                    for (std::size_t r = 0; ring.size() > 1 && r < ring.size(); ++r)
                        if (ring[r] == ids[j])
                            partner = ring[(r + 1) % ring.size()];
                    // The next and previous pointers wrap around within the loop, so the first and
                    // last coedges link to each other.
                    record(ids[j])
                        .start("coedge")
                        .ptr(ids[(j + 1) % ids.size()])
                        .ptr(ids[(j + ids.size() - 1) % ids.size()])
                        .ptr(partner)
                        .ptr(at.edge[c.edge])
                        .word(c.reversed ? "reversed" : "forward")
                        .ptr(loops[i])
                        .ptr(-1)
                        .end();
                }
            }
        }
    }
    for (const auto& [e, number] : at.edge) {
        const AcisBody::Edge& edge = body.edges[static_cast<std::size_t>(e)];
        // The edge's parameter range is written between its two vertex pointers, and its coedge
        // pointer is the first coedge met for that edge.
        record(number)
            .start("edge")
            .ptr(at.vertex[edge.start])
            .num(edge.t0)
            .ptr(at.vertex[edge.end])
            .num(edge.t1)
            .ptr(onEdge[e].front())
            .ptr(edge.curve >= 0 ? at.curve[edge.curve] : -1)
            .word(edge.reversed ? "reversed" : "forward")
            .word("@7 unknown")
            .end();
    }
    // Because try_emplace keeps the first entry, each vertex points to the lowest-numbered edge
    // that touches it.
    std::map<int, int> edgeOfVertex;
    for (const auto& [e, number] : at.edge) {
        const AcisBody::Edge& edge = body.edges[static_cast<std::size_t>(e)];
        edgeOfVertex.try_emplace(edge.start, number);
        edgeOfVertex.try_emplace(edge.end, number);
    }
    for (const auto& [v, number] : at.vertex)
        record(number).start("vertex").ptr(edgeOfVertex[v]).ptr(at.point[v]).end();
    for (const auto& [v, number] : at.point)
        record(number).start("point").point(body.vertices[static_cast<std::size_t>(v)]).end();
    for (const auto& [s, number] : at.surface) {
        const AcisSurface& surface = body.surfaces[static_cast<std::size_t>(s)];
        Out out = record(number);
        switch (surface.kind()) {
        case AcisSurface::Kind::Plane:
            // Each kind writes its own fields. Reversal is written as a word for a cone, as a
            // negative radius for a sphere and as a negative minor radius for a torus.
            out.start("plane-surface").point(surface.origin()).vec(surface.axis()).vec(surface.xDir());
            out.word("forward_v");
            break;
        case AcisSurface::Kind::Cone:
            out.start("cone-surface").point(surface.origin()).vec(surface.axis());
            // The cone's major axis is written as xDir scaled to the radius.
            out.vec(surface.xDir() * surface.radius()).num(surface.ratio()).word("I").word("I");
            out.num(surface.sine()).num(surface.cosine()).num(surface.radius());
            out.word(surface.reversed() ? "reversed" : "forward");
            break;
        case AcisSurface::Kind::Sphere:
            out.start("sphere-surface").point(surface.origin());
            out.num(surface.reversed() ? -surface.radius() : surface.radius());
            out.vec(surface.xDir()).vec(surface.axis()).word("forward_v");
            break;
        case AcisSurface::Kind::Torus:
            out.start("torus-surface").point(surface.origin()).vec(surface.axis()).num(surface.radius());
            out.num(surface.reversed() ? -surface.minor() : surface.minor()).vec(surface.xDir());
            out.word("forward_v");
            break;
        }
        // Every surface record ends with these four words, whatever its kind.
        out.word("I").word("I").word("I").word("I").end();
    }
    for (const auto& [c, number] : at.curve) {
        const AcisCurve& curve = body.curves[static_cast<std::size_t>(c)];
        Out out = record(number);
        // A curve that is not straight is written as an ellipse.
        if (curve.kind() == AcisCurve::Kind::Straight)
            out.start("straight-curve").point(curve.origin()).vec(curve.direction());
        else
            out.start("ellipse-curve")
                .point(curve.origin())
                .vec(curve.normal())
                .vec(curve.direction())
                .num(curve.ratio());
        out.word("I").word("I").end();
    }
    std::string all;
    // The map iterates in ascending key order, which puts the records in number order.
    for (const auto& [number, line] : text)
        all += line;
    return all;
}
