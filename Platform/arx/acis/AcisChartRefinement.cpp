/*
 * Refines a triangulation in a two-dimensional chart by longest-edge bisection until no edge
 * shared by two triangles is longer than the step along an axis marked angular. m_edges maps each
 * undirected edge key to its one or two triangles. run() fills that map, then pops triangles from
 * m_work and walks from each to an edge that is the longest of both its triangles. bisect() then
 * splits that edge and its two triangles into four, asking newPoint for the midpoint's point.
 * Corners and triangles are appended to the caller's vectors, and a budget on splits bounds the
 * work.
 */
#include "AcisChartRefinement.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

AcisChartRefinement::AcisChartRefinement(std::vector<Corner>& corners,
                                         std::vector<std::array<int, 3>>& triangles,
                                         std::array<bool, 2> angular, double step, double scaleY,
                                         NewPoint newPoint)
    : m_corners(corners), m_triangles(triangles), m_angular(angular), m_step(step), m_scaleY(scaleY),
      m_newPoint(std::move(newPoint))
{
}

std::uint64_t AcisChartRefinement::key(int a, int b)
{
    // The key ignores order: key(3, 7) and key(7, 3) are both (7 << 32) | 3, with each index taken
    // as 32 bits.
    const auto lo = static_cast<std::uint32_t>(std::min(a, b));
    const auto hi = static_cast<std::uint32_t>(std::max(a, b));
    return (std::uint64_t(hi) << 32) | lo;
}

double AcisChartRefinement::length2(int a, int b) const
{
    const Corner& p = m_corners[static_cast<std::size_t>(a)];
    const Corner& q = m_corners[static_cast<std::size_t>(b)];
    // y differences are divided by m_scaleY, so choosing the longest edge uses scaled lengths
    // while tooLong compares raw coordinates.
    const double dx = p.x - q.x, dy = (p.y - q.y) / m_scaleY;
    return dx * dx + dy * dy;
}

bool AcisChartRefinement::tooLong(int a, int b) const
{
    const Corner& p = m_corners[static_cast<std::size_t>(a)];
    const Corner& q = m_corners[static_cast<std::size_t>(b)];
    if (p.point == q.point)
        return false; // along a collapsed side
    // The small margin keeps an edge that is one step long, up to rounding, from being split.
    const double limit = m_step * 1.000001;
    // Only axes marked angular are tested: with a step of 0.5, an edge from x 0 to x 0.6 is too
    // long when axis 0 is angular.
    return (m_angular[0] && std::abs(p.x - q.x) > limit) || (m_angular[1] && std::abs(p.y - q.y) > limit);
}

bool AcisChartRefinement::needs(int t) const
{
    const std::array<int, 3>& c = m_triangles[static_cast<std::size_t>(t)];
    for (int k = 0; k < 3; ++k)
        if (tooLong(c[k], c[(k + 1) % 3]) && neighbour(t, c[k], c[(k + 1) % 3]) >= 0)
            return true;
    return false;
}

int AcisChartRefinement::longest(int t) const
{
    const std::array<int, 3>& c = m_triangles[static_cast<std::size_t>(t)];
    int best = 0;
    double bestLength = -1.0;
    for (int k = 0; k < 3; ++k) {
        const double l = length2(c[k], c[(k + 1) % 3]);
        // Ties go by the edge's key, so both triangles on an edge agree.
        if (l > bestLength ||
            (l == bestLength && key(c[k], c[(k + 1) % 3]) > key(c[best], c[(best + 1) % 3]))) {
            best = k;
            bestLength = l;
        }
    }
    return best;
}

int AcisChartRefinement::neighbour(int t, int a, int b) const
{
    const auto it = m_edges.find(key(a, b));
    if (it == m_edges.end())
        return -1;
    // For an outline edge the second slot is -1, so asking from its one triangle gives -1.
    return it->second[0] == t ? it->second[1] : it->second[0];
}

void AcisChartRefinement::note(int a, int b, int t)
{
    // The first triangle to note an edge takes slot 0, the second slot 1.
    auto [it, fresh] = m_edges.try_emplace(key(a, b), std::array<int, 2>{t, -1});
    if (!fresh)
        it->second[1] = t;
}

void AcisChartRefinement::replace(int a, int b, int from, int to)
{
    // operator[] adds the key when it is missing, and the loop then finds nothing to replace.
    for (int& t : m_edges[key(a, b)])
        if (t == from)
            t = to;
}

void AcisChartRefinement::bisect(int t, int u, int a, int b)
{
    // t runs a to b with c opposite, u runs b to a with d opposite.
    const auto opposite = [&](int tri, int from, int to) {
        const std::array<int, 3>& c = m_triangles[static_cast<std::size_t>(tri)];
        for (int k = 0; k < 3; ++k)
            if (c[k] == from && c[(k + 1) % 3] == to)
                return c[(k + 2) % 3];
        return -1;
    };
    const int c = opposite(t, a, b), d = opposite(u, b, a);
    if (c < 0 || d < 0)
        throw std::runtime_error("triangles that overlap in the chart");
    const Corner& p = m_corners[static_cast<std::size_t>(a)];
    const Corner& q = m_corners[static_cast<std::size_t>(b)];
    const double x = 0.5 * (p.x + q.x), y = 0.5 * (p.y + q.y);
    const int m = static_cast<int>(m_corners.size());
    m_corners.push_back({x, y, m_newPoint(x, y)});
    const int t3 = static_cast<int>(m_triangles.size()), t4 = t3 + 1;
    // t keeps a, m, c and u keeps b, m, d; the new t3 and t4 take the halves beside b-c and a-d,
    // so only those two outer edges change owner.
    m_triangles[static_cast<std::size_t>(t)] = {a, m, c};
    m_triangles.push_back({m, b, c});
    m_triangles[static_cast<std::size_t>(u)] = {b, m, d};
    m_triangles.push_back({m, a, d});
    // The split edge is gone and its two halves and the two edges to m get fresh entries below.
    m_edges.erase(key(a, b));
    replace(b, c, t, t3);
    replace(a, d, u, t4);
    m_edges[key(a, m)] = {t, t4};
    m_edges[key(m, b)] = {t3, u};
    m_edges[key(m, c)] = {t, t3};
    m_edges[key(m, d)] = {u, t4};
    // All four are queued because their new edges may still be too long.
    for (int fresh : {t, u, t3, t4})
        m_work.push_back(fresh);
}

void AcisChartRefinement::run()
{
    for (int t = 0; t < static_cast<int>(m_triangles.size()); ++t) {
        const std::array<int, 3>& c = m_triangles[static_cast<std::size_t>(t)];
        for (int k = 0; k < 3; ++k)
            note(c[k], c[(k + 1) % 3], t);
        // Every triangle starts on the work list.
        m_work.push_back(t);
    }
    // The work a face of this size can need: its chart area in steps,
    // several times over, and then some.
    double minX = 0, maxX = 0, minY = 0, maxY = 0;
    for (std::size_t i = 0; i < m_corners.size(); ++i) {
        const Corner& p = m_corners[i];
        minX = i ? std::min(minX, p.x) : p.x, maxX = i ? std::max(maxX, p.x) : p.x;
        minY = i ? std::min(minY, p.y) : p.y, maxY = i ? std::max(maxY, p.y) : p.y;
    }
    // Example: a 2 by 1 chart with a step of 0.5 gives 2.5 * 1.5 / 0.25 = 15 cells.
    const double cells = (maxX - minX + m_step) * (maxY - minY + m_step) / (m_step * m_step);
    // Whatever the chart's size, a face gets at most 262,144 splits (a
    // whole torus at the finest resolution needs about fifteen thousand), so
    // data with absurd extents costs bounded memory.
    const double budget =
        std::min(64.0 * cells + 16.0 * static_cast<double>(m_triangles.size()) + 1024.0, 262144.0);
    double splits = 0.0;
    while (!m_work.empty()) {
        const int t = m_work.back();
        m_work.pop_back();
        // Work is taken last in first out; a triangle leaves only when needs() finds no split left
        // for it.
        if (!needs(t))
            continue;
        // Along the path of longest edges to the edge that is the longest
        // of both its triangles. An edge on the outline cannot be split: the
        // edge the path came by is, or at its start the triangle's longest
        // edge that must be split.
        int at = t, fromT = -1, fromA = 0, fromB = 0;
        for (int guard = 0;; ++guard) {
            const std::array<int, 3> c = m_triangles[static_cast<std::size_t>(at)];
            const int k = longest(at);
            int a = c[k], b = c[(k + 1) % 3];
            int other = neighbour(at, a, b);
            // At an outline edge the walk steps back and splits the edge it came by, which is the
            // longest of both the triangles beside it.
            if (other < 0 && fromT >= 0) {
                at = fromT, a = fromA, b = fromB;
                other = neighbour(at, a, b);
            } else if (other < 0) {
                double best = -1.0;
                for (int j = 0; j < 3; ++j) {
                    const int p = c[j], q = c[(j + 1) % 3];
                    if (tooLong(p, q) && neighbour(at, p, q) >= 0 && length2(p, q) > best) {
                        best = length2(p, q);
                        a = p, b = q;
                    }
                }
                other = neighbour(at, a, b);
            } else if (guard < 64) {
                const std::array<int, 3>& o = m_triangles[static_cast<std::size_t>(other)];
                const int ko = longest(other);
                if (key(o[ko], o[(ko + 1) % 3]) != key(a, b)) {
                    fromT = at, fromA = a, fromB = b;
                    at = other;
                    continue;
                }
            }
            bisect(at, other, a, b);
            // The budget counts every split, so this throws once a face needs more splits than its
            // chart size allows.
            if (++splits > budget)
                throw std::runtime_error("a face that cannot be meshed at this resolution");
            break;
        }
        // t is queued again, because its index now names a smaller triangle that may still need
        // splitting.
        m_work.push_back(t);
    }
}
