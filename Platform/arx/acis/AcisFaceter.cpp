/*
 * Turns an ACIS body into triangle meshes, one per lump. Each lump gets its own faceter, so its
 * vertex and edge caches start empty and a point is shared only within that lump's mesh. For each
 * face, loopPoints collects the mesh indices of its vertices and edge samples, and AcisFaceChart
 * triangulates them. edgeSamples samples each edge once and caches the result, so the faces on
 * both sides of an edge reuse the same points. Failures are thrown as exceptions and caught in
 * facet, which then returns only the message.
 */
#include "AcisFaceter.h"

#include <cmath>
#include <numbers>

#include "AcisFaceChart.h"

namespace {

// One full turn in radians. The step is this divided by n; for example, n = 8 gives π/4.
constexpr double kPeriod = 2.0 * std::numbers::pi;
// Bounds the work a body may ask for, whatever its data.
constexpr std::size_t kMaxPoints = 20'000'000;

} // namespace

// Any n below 3 is raised to 3. An exception from any face, including one thrown inside the chart,
// discards every mesh built so far.
std::optional<std::vector<AcisFaceter::Mesh>> AcisFaceter::facet(const AcisBody& body, int n,
                                                                 std::string& error)
{
    std::vector<Mesh> meshes;
    try {
        for (const AcisBody::Lump& lump : body.lumps) {
            Mesh& mesh = meshes.emplace_back();
            AcisFaceter faceter(body, std::max(3, n), mesh);
            // m_step is set after construction and before any face is faceted, because edgeSamples
            // and the chart both read it.
            faceter.m_step = kPeriod / std::max(3, n);
            for (int face : lump.faces)
                faceter.facetFace(body.faces[static_cast<std::size_t>(face)]);
        }
    } catch (const std::exception& e) {
        error = e.what();
        return std::nullopt;
    }
    return meshes;
}

int AcisFaceter::addPoint(const AcGePoint3d& p)
{
    // The cap is checked before adding, so a mesh never holds more than kMaxPoints points. Going
    // past it throws, and facet catches the exception.
    if (m_mesh.points.size() >= kMaxPoints)
        throw std::runtime_error("too many triangles");
    m_mesh.points.push_back(p);
    return static_cast<int>(m_mesh.points.size()) - 1;
}

int AcisFaceter::vertexPoint(int vertex)
{
    // The 0 is only a placeholder, filled in on first sight. A vertex reached through many coedges
    // therefore gets one mesh point.
    const auto [it, fresh] = m_vertexPoints.try_emplace(vertex, 0);
    if (fresh)
        it->second = addPoint(m_body.vertices[static_cast<std::size_t>(vertex)]);
    return it->second;
}

const std::vector<int>& AcisFaceter::edgeSamples(int edge)
{
    // The cache entry is made before any check, so an edge with no curve or a straight curve keeps
    // an empty list and is examined only once.
    const auto [it, fresh] = m_edgeSamples.try_emplace(edge);
    if (!fresh)
        return it->second;
    const AcisBody::Edge& e = m_body.edges[static_cast<std::size_t>(edge)];
    if (e.curve < 0)
        return it->second;
    const AcisCurve& curve = m_body.curves[static_cast<std::size_t>(e.curve)];
    // A straight edge needs no inner points because its two vertices already bound it.
    if (curve.kind() == AcisCurve::Kind::Straight)
        return it->second;
    const double span = std::abs(e.t1 - e.t0);
    // Written as a negation so that a NaN span is rejected as well.
    if (!(span <= kPeriod * 1.000001))
        throw std::runtime_error("an edge longer than its ellipse");
    // The 1e-9 keeps an exact multiple from gaining a segment. For example, a span of π with a
    // step of π/4 gives 4 segments, and so 3 inner samples.
    const int segments = std::max(1, static_cast<int>(std::ceil(span / m_step - 1e-9)));
    // An edge that runs against its curve has the curve's parameter negated;
    // the start vertex tells which way the data means.
    const AcGePoint3d& start = m_body.vertices[static_cast<std::size_t>(e.start)];
    // The sign is chosen by which of point(-t0) and point(t0) lies nearer the start vertex.
    const double sign =
        curve.point(-e.t0).distanceTo(start) < curve.point(e.t0).distanceTo(start) ? -1.0 : 1.0;
    std::vector<int> samples;
    // k starts at 1 and stops before segments, because the vertices supply both ends.
    for (int k = 1; k < segments; ++k)
        samples.push_back(addPoint(curve.point(sign * (e.t0 + (e.t1 - e.t0) * k / segments))));
    it->second = std::move(samples);
    return it->second;
}

std::vector<int> AcisFaceter::loopPoints(const AcisBody::Loop& loop)
{
    std::vector<int> points;
    for (const AcisBody::Coedge& coedge : loop.coedges) {
        const AcisBody::Edge& e = m_body.edges[static_cast<std::size_t>(coedge.edge)];
        const std::vector<int>& samples = edgeSamples(coedge.edge);
        // Only the coedge's start is pushed, because the next coedge in the loop supplies the end.
        points.push_back(vertexPoint(coedge.reversed ? e.end : e.start));
        // A reversed coedge runs from the edge's end, so it takes the samples backwards.
        if (coedge.reversed)
            points.insert(points.end(), samples.rbegin(), samples.rend());
        else
            points.insert(points.end(), samples.begin(), samples.end());
    }
    return points;
}

void AcisFaceter::facetFace(const AcisBody::Face& face)
{
    const AcisSurface& surface = m_body.surfaces[static_cast<std::size_t>(face.surface)];
    std::vector<std::vector<int>> loops;
    for (const AcisBody::Loop& loop : face.loops)
        loops.push_back(loopPoints(loop));
    // The chart's orientation flips when the surface and face reversal flags differ. The chart is
    // given the mesh's points and the same cap, so its own points share one index space with the
    // loop points.
    AcisFaceChart chart(surface, surface.reversed() != face.reversed, m_step, m_mesh.points, kMaxPoints);
    std::vector<std::array<int, 3>> triangles = chart.triangulate(loops);
    m_mesh.triangles.insert(m_mesh.triangles.end(), triangles.begin(), triangles.end());
}
