#include "AcisPolygonTriangulator.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

using Point = AcisPolygonTriangulator::Point;

double Cross(const Point& a, const Point& b, const Point& c)
{
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

// Strictly inside the counter-clockwise triangle, or on an edge of it away
// from its corners.
bool Inside(const Point& p, const Point& a, const Point& b, const Point& c)
{
    const auto same = [](const Point& u, const Point& v) { return u.x == v.x && u.y == v.y; };
    if (same(p, a) || same(p, b) || same(p, c))
        return false;
    return Cross(a, b, p) >= 0.0 && Cross(b, c, p) >= 0.0 && Cross(c, a, p) >= 0.0;
}

// The polygon as a ring of corner indices into the shared point list.
struct Ring
{
    const std::vector<Point>& points;
    std::vector<int> corners;

    const Point& at(std::size_t i) const { return points[static_cast<std::size_t>(corners[i])]; }
};

// Joins the hole (its corners in points from first, count of them) into the
// ring through its rightmost corner and an outline corner that sees it.
void Bridge(Ring& ring, int first, int count)
{
    const std::vector<Point>& pts = ring.points;
    int m = first;
    for (int i = first; i < first + count; ++i)
        if (pts[i].x > pts[m].x || (pts[i].x == pts[m].x && pts[i].y < pts[m].y))
            m = i;
    const Point& mp = pts[m];
    // The nearest ring edge that the ray from m to +x meets.
    double nearest = std::numeric_limits<double>::infinity();
    std::size_t hit = ring.corners.size();
    const std::size_t n = ring.corners.size();
    for (std::size_t i = 0; i < n; ++i) {
        const Point& a = ring.at(i);
        const Point& b = ring.at((i + 1) % n);
        if (a.y == b.y || mp.y < std::min(a.y, b.y) || mp.y > std::max(a.y, b.y))
            continue;
        const double t = (mp.y - a.y) / (b.y - a.y);
        if (t < 0.0 || t > 1.0)
            continue;
        const double x = a.x + t * (b.x - a.x);
        if (x >= mp.x && x < nearest) {
            nearest = x;
            // The edge's end with the larger x.
            hit = a.x > b.x ? i : (i + 1) % n;
        }
    }
    if (hit == n) {
        // No edge to the right (the hole lies outside): join to corner 0.
        hit = 0;
    } else {
        // A reflex corner inside the triangle (m, hit point, chosen corner)
        // would block the bridge: take the one nearest in angle instead.
        const Point ip{nearest, mp.y};
        const Point chosen = ring.at(hit);
        double best = std::numeric_limits<double>::infinity();
        for (std::size_t i = 0; i < n; ++i) {
            const Point& p = ring.at(i);
            if (i == hit || p.x < mp.x)
                continue;
            const Point& prev = ring.at((i + n - 1) % n);
            const Point& next = ring.at((i + 1) % n);
            if (Cross(prev, p, next) > 0.0)
                continue; // convex
            const bool inside = mp.y <= chosen.y ? Inside(p, mp, ip, chosen) : Inside(p, mp, chosen, ip);
            if (!inside)
                continue;
            const double dx = p.x - mp.x, dy = std::abs(p.y - mp.y);
            const double slope = dx > 0.0 ? dy / dx : std::numeric_limits<double>::infinity();
            if (slope < best) {
                best = slope;
                hit = i;
            }
        }
    }
    std::vector<int> joined;
    joined.reserve(n + static_cast<std::size_t>(count) + 2);
    joined.insert(joined.end(), ring.corners.begin(), ring.corners.begin() + static_cast<long>(hit) + 1);
    for (int k = 0; k <= count; ++k)
        joined.push_back(first + (m - first + k) % count);
    joined.push_back(ring.corners[hit]);
    joined.insert(joined.end(), ring.corners.begin() + static_cast<long>(hit) + 1, ring.corners.end());
    ring.corners = std::move(joined);
}

} // namespace

double AcisPolygonTriangulator::area2(const std::vector<Point>& loop)
{
    double sum = 0.0;
    for (std::size_t i = 0, n = loop.size(); i < n; ++i) {
        const Point& a = loop[i];
        const Point& b = loop[(i + 1) % n];
        sum += a.x * b.y - b.x * a.y;
    }
    return sum;
}

std::vector<std::array<int, 3>>
AcisPolygonTriangulator::triangulate(const std::vector<Point>& outline,
                                     const std::vector<std::vector<Point>>& holes)
{
    std::vector<Point> points = outline;
    std::vector<std::pair<int, int>> holeRuns; // first corner, count
    for (const std::vector<Point>& hole : holes) {
        if (hole.size() >= 3)
            holeRuns.emplace_back(static_cast<int>(points.size()), static_cast<int>(hole.size()));
        points.insert(points.end(), hole.begin(), hole.end());
    }
    std::vector<std::array<int, 3>> triangles;
    if (outline.size() < 3)
        return triangles;
    Ring ring{points, {}};
    for (int i = 0; i < static_cast<int>(outline.size()); ++i)
        ring.corners.push_back(i);
    // Holes from the rightmost, so each bridge sees only the outline and the
    // holes joined before it.
    std::sort(holeRuns.begin(), holeRuns.end(), [&](const auto& a, const auto& b) {
        const auto right = [&](const std::pair<int, int>& run) {
            double x = -std::numeric_limits<double>::infinity();
            for (int i = run.first; i < run.first + run.second; ++i)
                x = std::max(x, points[i].x);
            return x;
        };
        return right(a) > right(b);
    });
    for (const auto& [first, count] : holeRuns)
        Bridge(ring, first, count);

    // Ear clipping over a linked ring. Corners in line within rounding
    // (sides sampled along a straight chart line) are not ears: cutting them
    // would leave slivers of no area.
    double minX = points.front().x, maxX = minX, minY = points.front().y, maxY = minY;
    for (const Point& p : points) {
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
    const double flat = 1e-12 * ((maxX - minX) * (maxX - minX) + (maxY - minY) * (maxY - minY));
    const std::size_t n = ring.corners.size();
    std::vector<std::size_t> prev(n), next(n);
    for (std::size_t i = 0; i < n; ++i) {
        prev[i] = (i + n - 1) % n;
        next[i] = (i + 1) % n;
    }
    // Only corners reflex at the start can lie in an ear later (clipping
    // makes corners convex, never reflex), so only they are looked at.
    std::vector<std::size_t> reflex;
    for (std::size_t i = 0; i < n; ++i)
        if (Cross(ring.at(prev[i]), ring.at(i), ring.at(next[i])) <= flat)
            reflex.push_back(i);
    std::vector<char> removed(n, 0);
    const auto isEar = [&](std::size_t i) {
        const Point& a = ring.at(prev[i]);
        const Point& b = ring.at(i);
        const Point& c = ring.at(next[i]);
        if (Cross(a, b, c) <= flat)
            return false;
        for (std::size_t j : reflex)
            if (!removed[j] && j != i && j != prev[i] && j != next[i] && Inside(ring.at(j), a, b, c))
                return false;
        return true;
    };
    triangles.reserve(n);
    std::size_t left = n, at = 0, failures = 0;
    while (left > 3) {
        // After a whole turn without an ear (rounding, touching loops), the
        // corner is cut anyway so the work stays bounded.
        if (isEar(at) || failures >= left) {
            triangles.push_back({ring.corners[prev[at]], ring.corners[at], ring.corners[next[at]]});
            removed[at] = 1;
            next[prev[at]] = next[at];
            prev[next[at]] = prev[at];
            at = prev[at];
            --left;
            failures = 0;
        } else {
            at = next[at];
            ++failures;
        }
    }
    triangles.push_back({ring.corners[prev[at]], ring.corners[at], ring.corners[next[at]]});
    return triangles;
}
