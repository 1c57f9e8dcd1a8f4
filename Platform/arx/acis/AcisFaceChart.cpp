/*
 * Turns a face's loops of mesh points into triangles in its surface's parameter chart, whose axes
 * may be swapped. triangulate() unwraps each loop across the periodic seams and sorts it into a
 * line once around x, a pole, an outline or a hole; pairLines() pairs the lines into strips
 * between a bottom and a top. Strips without holes are meshed by grid() and stitch(). Strips with
 * holes become outlines through strip() and go, with the other outlines and their holes, to the
 * polygon triangulator and then refine(). New points go through addPoint(), which throws at
 * m_pointLimit, and m_swapped is settled before any other chart call.
 */
#include "AcisFaceChart.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <unordered_map>

#include "AcisChartRefinement.h"
#include "AcisPolygonTriangulator.h"

namespace {

constexpr double kPeriod = 2.0 * std::numbers::pi;

[[noreturn]] void Fail(const char* reason)
{
    throw std::runtime_error(reason);
}

// The difference brought into (-pi, pi].
double Wrapped(double d)
{
    // Subtracts the nearest whole number of periods; e.g. d = 5.0: 5.0 / 6.283 ≈ 0.80 rounds to 1,
    // giving ≈ -1.28.
    return d - kPeriod * std::round(d / kPeriod);
}

} // namespace

std::array<double, 2> AcisFaceChart::chart(const AcGePoint3d& p) const
{
    const std::array<double, 2> uv = m_surface.param(p);
    // With the axes swapped, x is the surface's v and y its u.
    return m_swapped ? std::array<double, 2>{uv[1], uv[0]} : uv;
}

AcGePoint3d AcisFaceChart::surfacePoint(double x, double y) const
{
    return m_swapped ? m_surface.point(y, x) : m_surface.point(x, y);
}

int AcisFaceChart::addPoint(const AcGePoint3d& p)
{
    // Checked before the push, so the mesh never grows past the limit; the new point's index is
    // the old size.
    if (m_points.size() >= m_pointLimit)
        Fail("too many triangles");
    m_points.push_back(p);
    return static_cast<int>(m_points.size()) - 1;
}

bool AcisFaceChart::isSingular(const AcGePoint3d& p, double& level) const
{
    // Poles are recognised only in the unswapped chart, where the singular v levels lie along y.
    if (m_swapped)
        return false;
    // The tolerance grows with the radius but is never below 1e-7; a point within it of the
    // surface point at u = 0 on a singular level is that pole, and level receives the level.
    const double tolerance = 1e-7 * std::max(1.0, m_surface.radius());
    for (double v : m_surface.singularV()) {
        if (m_surface.point(0.0, v).distanceTo(p) <= tolerance) {
            level = v;
            return true;
        }
    }
    return false;
}

AcisFaceChart::Polygon AcisFaceChart::unwrap(const std::vector<int>& loop, int& windingX, int& windingY,
                                             bool& singular) const
{
    windingX = windingY = 0;
    const std::size_t n = loop.size();
    std::vector<double> levels(n, 0.0);
    std::vector<char> at(n, 0);
    std::size_t first = n;
    for (std::size_t i = 0; i < n; ++i) {
        at[i] = isSingular(m_points[static_cast<std::size_t>(loop[i])], levels[i]);
        if (!at[i] && first == n)
            first = i;
    }
    Polygon out;
    // A loop whose every corner is a pole stands for that one point, with both windings left at
    // zero.
    singular = first == n;
    if (singular) {
        out.push_back({0.0, levels[0], loop[0]});
        return out;
    }
    // From the first regular corner, each corner brought next to the one before.
    std::vector<ChartPoint> regular;
    std::vector<std::size_t> order;
    for (std::size_t k = 0; k < n; ++k) {
        const std::size_t i = (first + k) % n;
        order.push_back(i);
        if (at[i])
            continue;
        const std::array<double, 2> c = chart(m_points[static_cast<std::size_t>(loop[i])]);
        ChartPoint p{c[0], c[1], loop[i]};
        if (!regular.empty()) {
            // Each x is stepped from the previous regular corner by the wrapped difference, so the
            // run has no jump; e.g. previous x 6.2 and raw x 0.1: the difference -6.1 wraps to ≈
            // 0.18, giving x ≈ 6.38.
            if (periodicX())
                p.x = regular.back().x + Wrapped(p.x - regular.back().x);
            if (periodicY())
                p.y = regular.back().y + Wrapped(p.y - regular.back().y);
        }
        regular.push_back(p);
    }
    const ChartPoint& head = regular.front();
    const ChartPoint& tail = regular.back();
    if (periodicX())
        windingX = static_cast<int>(std::lround((tail.x + Wrapped(head.x - tail.x) - head.x) / kPeriod));
    if (periodicY())
        windingY = static_cast<int>(std::lround((tail.y + Wrapped(head.y - tail.y) - head.y) / kPeriod));
    // A collapsed corner stands for a run along its side of the chart, from
    // the x of the corner before it to the x of the one after.
    std::size_t r = 0;
    for (std::size_t k = 0; k < n; ++k) {
        const std::size_t i = order[k];
        if (!at[i]) {
            out.push_back(regular[r++]);
            continue;
        }
        // regular[r - 1] always exists, since order starts at a regular corner; both run ends keep
        // the pole's mesh point.
        const double before = regular[r - 1].x;
        // After the last regular corner the run ends at head shifted by the winding, which is
        // where the unwrapped loop closes.
        const double after = r < regular.size() ? regular[r].x : head.x + windingX * kPeriod;
        out.push_back({before, levels[i], loop[i]});
        out.push_back({after, levels[i], loop[i]});
    }
    return out;
}

AcisFaceChart::Polygon AcisFaceChart::strip(const Line& bottom, const Line& top,
                                            const std::vector<Polygon>& holes)
{
    // The seam starts at a corner of the bottom outside every hole's span
    // in x, so that it passes the holes by.
    const auto clear = [&](double x) {
        for (const Polygon& hole : holes) {
            double low = hole.front().x, high = low;
            for (const ChartPoint& p : hole)
                low = std::min(low, p.x), high = std::max(high, p.x);
            // (x - low) brought into [0, period) and compared with the hole's width; e.g. low 1,
            // high 2, x 7.5: 6.5 - 6.28 ≈ 0.22 ≤ 1, so x lies within the hole's span.
            if (x - low - kPeriod * std::floor((x - low) / kPeriod) <= high - low)
                return false;
        }
        return true;
    };
    Polygon low, high;
    double xb = 0.0;
    if (!bottom.singular) {
        const Polygon& b = bottom.points;
        std::size_t start = 0;
        // When no corner is clear, the search stops at the last corner.
        while (start + 1 < b.size() && !clear(b[start].x))
            ++start;
        for (std::size_t j = 0; j < b.size(); ++j) {
            const std::size_t i = (start + j) % b.size();
            // Corners past the index wrap go one period on, so low rises in x from xb.
            low.push_back({b[i].x + (start + j >= b.size() ? kPeriod : 0.0), b[i].y, b[i].index});
        }
        xb = low.front().x;
        // The bottom's first corner again at xb + period closes the run with the same mesh point.
        low.push_back({xb + kPeriod, low.front().y, low.front().index});
    }
    if (!top.singular) {
        // The top from its corner nearest the seam above the bottom's start.
        const Polygon& t = top.points;
        const std::size_t m = t.size();
        std::size_t start = 0;
        // The top starts at the end of the bottom, so the outline goes up the seam from there.
        const double target = bottom.singular ? t.front().x : xb + kPeriod;
        for (std::size_t i = 1; i < m; ++i)
            if (std::abs(Wrapped(t[i].x - target)) < std::abs(Wrapped(t[start].x - target)))
                start = i;
        // The whole number of periods that puts the chosen corner next to target.
        const double shift = target + Wrapped(t[start].x - target) - t[start].x;
        for (std::size_t j = 0; j < m; ++j) {
            const std::size_t i = (start + j) % m;
            // The top runs down in x; corners past the index wrap go one period back, and the
            // first corner closes the run a period back at 309.
            high.push_back({t[i].x + shift - (start + j >= m ? kPeriod : 0.0), t[i].y, t[i].index});
        }
        high.push_back({high.front().x - kPeriod, high.front().y, high.front().index});
        if (bottom.singular)
            xb = high.back().x;
    }
    if (bottom.singular) {
        const ChartPoint& p = bottom.points.front();
        // A pole stands in as a run one period long, both ends the same mesh point.
        low = {{xb, p.y, p.index}, {xb + kPeriod, p.y, p.index}};
    }
    if (top.singular) {
        const ChartPoint& p = top.points.front();
        high = {{xb + kPeriod, p.y, p.index}, {xb, p.y, p.index}};
    }
    // The seam up from the bottom's end to the top's start, sampled once:
    // the seam down is the same points one period back.
    const ChartPoint from = low.back(), to = high.front();
    // Along an angular y the seam gets one corner per step; otherwise it is a single edge with no
    // inner corners.
    const int steps = angularY() ? static_cast<int>(std::ceil(std::abs(to.y - from.y) / m_step)) : 1;
    if (steps > 1'000'000)
        Fail("too many triangles");
    Polygon up;
    for (int k = 1; k < steps; ++k) {
        const double t = double(k) / steps;
        const double x = from.x + t * (to.x - from.x), y = from.y + t * (to.y - from.y);
        up.push_back({x, y, addPoint(surfacePoint(x, y))});
    }
    // The outline runs along the bottom, up the seam, back along the top and down the seam.
    Polygon out = low;
    out.insert(out.end(), up.begin(), up.end());
    out.insert(out.end(), high.begin(), high.end());
    for (auto it = up.rbegin(); it != up.rend(); ++it)
        out.push_back({it->x - kPeriod, it->y, it->index});
    return out;
}

AcisFaceChart::Polygon AcisFaceChart::row(const Line& line, double x0, bool ascending) const
{
    if (line.singular) {
        const ChartPoint& p = line.points.front();
        // A pole becomes a run one period long from x0.
        return {{x0, p.y, p.index}, {x0 + kPeriod, p.y, p.index}};
    }
    // From the corner nearest x0 (modulo the period), going up in x, with
    // the first corner again one period on.
    const Polygon& points = line.points;
    const std::size_t m = points.size();
    std::size_t start = 0;
    for (std::size_t i = 1; i < m; ++i)
        if (std::abs(Wrapped(points[i].x - x0)) < std::abs(Wrapped(points[start].x - x0)))
            start = i;
    Polygon out;
    out.reserve(m + 1);
    // Puts the starting corner within half a period of x0, with every other corner shifted by the
    // same amount.
    const double shift = x0 + Wrapped(points[start].x - x0) - points[start].x;
    for (std::size_t j = 0; j < m; ++j) {
        // Along the line from start, then on through its first corner.
        const std::size_t i = ascending ? (start + j) % m : (start + m - j) % m;
        // Walked backwards, a top line, whose order runs down in x, runs up in x; corners past the
        // index wrap get one period added.
        const bool wrapped = ascending ? start + j >= m : j > start;
        out.push_back({points[i].x + shift + (wrapped ? kPeriod : 0.0), points[i].y, points[i].index});
    }
    out.push_back({out.front().x + kPeriod, out.front().y, out.front().index});
    return out;
}

double AcisFaceChart::yAt(const Polygon& row, double x)
{
    const double from = row.front().x;
    // x brought into [from, from + period), the span the row covers.
    x = from + (x - from) - kPeriod * std::floor((x - from) / kPeriod);
    const auto after = std::upper_bound(row.begin(), row.end(), x,
                                        [](double value, const ChartPoint& p) { return value < p.x; });
    if (after == row.begin())
        return row.front().y;
    if (after == row.end())
        return row.back().y;
    const ChartPoint& a = *(after - 1);
    const ChartPoint& b = *after;
    // Two corners at the same x, as a pole's run ends can be, give the earlier one's y.
    return b.x > a.x ? a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x) : a.y;
}

std::vector<std::array<int, 3>> AcisFaceChart::grid(const Line& bottom, const Line& top)
{
    // The rows at both ends, their seams lined up.
    const double x0 = !bottom.singular ? bottom.points.front().x : !top.singular ? top.points.front().x : 0.0;
    const Polygon low = row(bottom, x0, true);
    // The top row starts at the bottom row's first x, so both rows begin on one seam.
    const Polygon high = row(top, low.front().x, false);
    const double span = std::abs(high.front().y - low.front().y);
    // E.g. step 0.5 and span 1.2 give 3 rows, and 2π / 0.5 gives 13 columns; there are always at
    // least 3 columns.
    const int rows = angularY() ? std::max(1, static_cast<int>(std::ceil(span / m_step))) : 1;
    const int columns = std::max(3, static_cast<int>(std::ceil(kPeriod / m_step)));
    // Compared as doubles, so the product cannot overflow an int.
    if (double(rows) * columns > double(m_pointLimit))
        Fail("too many triangles");
    std::vector<std::array<int, 3>> triangles;
    Polygon below = low;
    for (int r = 1; r <= rows; ++r) {
        Polygon above;
        if (r == rows) {
            above = high;
        } else {
            const double s = double(r) / rows;
            // Each inner row starts on the straight line between the two ends' starts, so the seam
            // runs straight across the strip.
            const double start = low.front().x + s * (high.front().x - low.front().x);
            for (int c = 0; c < columns; ++c) {
                const double x = start + kPeriod * c / columns;
                // The y blends the two end rows' y at the same x, by the row's share s of the way
                // up.
                const double y = (1.0 - s) * yAt(low, x) + s * yAt(high, x);
                above.push_back({x, y, addPoint(surfacePoint(x, y))});
            }
            // The row closes on its first mesh point one period on, as the end rows do.
            above.push_back({start + kPeriod, above.front().y, above.front().index});
        }
        stitch(below, above, triangles);
        below = std::move(above);
    }
    return triangles;
}

void AcisFaceChart::stitch(const Polygon& below, const Polygon& above, std::vector<std::array<int, 3>>& out)
{
    // Both rows run one period up in x; the next triangle takes the corner
    // that is less far along its own row.
    const auto along = [](const Polygon& row, std::size_t i) {
        // The fraction of a period a corner is from its row's start.
        return (row[i].x - row.front().x) / (row.back().x - row.front().x);
    };
    std::size_t i = 0, j = 0;
    const std::size_t p = below.size() - 1, q = above.size() - 1;
    while (i < p || j < q) {
        // Ties go to the row below; each triangle uses up one edge of one row, so rows of p and q
        // edges give p + q triangles.
        if (j == q || (i < p && along(below, i + 1) <= along(above, j + 1))) {
            out.push_back({below[i].index, below[i + 1].index, above[j].index});
            ++i;
        } else {
            out.push_back({below[i].index, above[j + 1].index, above[j].index});
            ++j;
        }
    }
}

std::vector<AcisFaceChart::Line> AcisFaceChart::pairLines(std::vector<Line> lines)
{
    // Sorted by level, bottoms and tops must alternate, starting with a bottom or a pole.
    std::sort(lines.begin(), lines.end(), [](const Line& a, const Line& b) { return a.level < b.level; });
    const auto moved = [](Line line, double by) {
        for (ChartPoint& p : line.points)
            p.y += by;
        line.level += by;
        return line;
    };
    // Adds the pole's point to the mesh, which is why pairLines is not const.
    const auto pole = [&](double v) {
        Line line;
        line.singular = true;
        line.level = v;
        line.points.push_back({0.0, v, addPoint(m_surface.point(0.0, v))});
        return line;
    };
    double low = 0.0, high = 0.0;
    const bool bounded = !m_swapped && m_surface.boundedV(low, high);
    // A top with nothing below it is closed by the pole at the low end of v, or on a periodic y
    // moved a period up to pair with the highest bottom.
    if (!lines.front().singular && !lines.front().bottom) {
        if (bounded) {
            lines.insert(lines.begin(), pole(low));
        } else if (periodicY()) {
            Line last = moved(lines.front(), kPeriod);
            lines.erase(lines.begin());
            lines.push_back(std::move(last));
        } else {
            Fail("a face open at the bottom of its chart");
        }
    }
    // The same at the high end for a bottom with nothing above it.
    if (!lines.back().singular && lines.back().bottom) {
        if (bounded) {
            lines.push_back(pole(high));
        } else if (periodicY()) {
            Line first = moved(lines.back(), -kPeriod);
            lines.pop_back();
            lines.insert(lines.begin(), std::move(first));
        } else {
            Fail("a face open at the top of its chart");
        }
    }
    if (lines.size() % 2 != 0)
        Fail("loops around the surface that do not pair up");
    for (std::size_t i = 0; i < lines.size(); i += 2)
        if ((!lines[i].singular && !lines[i].bottom) || (!lines[i + 1].singular && lines[i + 1].bottom))
            Fail("loops around the surface that do not pair up");
    return lines;
}

std::vector<std::array<int, 3>> AcisFaceChart::triangulate(const std::vector<std::vector<int>>& loops)
{
    // Loops that go around the surface's v only (a tube's cross sections)
    // are handled with the chart's axes swapped, so strips always run in x.
    for (const std::vector<int>& loop : loops) {
        int wx = 0, wy = 0;
        bool singular = false;
        unwrap(loop, wx, wy, singular);
        if (wy != 0 && wx == 0)
            m_swapped = true;
    }
    // Loops keep the material on their left seen from the face's outside;
    // in the chart that is counter-clockwise outlines unless it is mirrored.
    const bool flip = m_reversed != m_swapped;
    std::vector<Line> lines;
    std::vector<Polygon> outlines, holes;
    for (const std::vector<int>& loop : loops) {
        int wx = 0, wy = 0;
        bool singular = false;
        Polygon polygon = unwrap(loop, wx, wy, singular);
        if (flip) {
            std::reverse(polygon.begin(), polygon.end());
            // Reversing the loop reverses its winding in x.
            wx = -wx;
        }
        if (singular) {
            lines.push_back({polygon, polygon.front().y, true, false});
        } else if (wx != 0) {
            if (std::abs(wx) != 1 || wy != 0)
                Fail("a loop that winds around the surface more than once");
            double level = 0.0;
            for (const ChartPoint& p : polygon)
                level += p.y;
            // The line's level is the mean y of its corners, which pairLines() sorts by.
            lines.push_back({polygon, level / double(polygon.size()), false, wx > 0});
        } else if (wy != 0) {
            Fail("a loop around both periods of the surface");
        } else {
            std::vector<AcisPolygonTriangulator::Point> plain;
            for (const ChartPoint& p : polygon)
                plain.push_back({p.x, p.y});
            (AcisPolygonTriangulator::area2(plain) >= 0.0 ? outlines : holes).push_back(std::move(polygon));
        }
    }
    if (lines.empty() && outlines.empty()) {
        // The whole surface but for its holes: a sphere between its poles,
        // a torus cut along both seams.
        double low = 0.0, high = 0.0;
        if (m_surface.boundedV(low, high)) {
            // The -1 is replaced below by the mesh point of each pole.
            lines.push_back({{{0.0, low, -1}}, low, true, false});
            lines.push_back({{{0.0, high, -1}}, high, true, false});
            for (Line& line : lines)
                line.points.front().index = addPoint(m_surface.point(0.0, line.level));
        } else if (periodicX() && periodicY()) {
            // At least 3 points, as in grid()'s columns.
            const int count = std::max(3, static_cast<int>(std::ceil(kPeriod / m_step)));
            Line bottom{{}, 0.0, false, true};
            for (int k = 0; k < count; ++k) {
                const double x = kPeriod * k / count;
                bottom.points.push_back({x, 0.0, addPoint(surfacePoint(x, 0.0))});
            }
            // The top reuses the bottom's mesh points, reversed and one period up in y, so the
            // mesh closes across the seam in y.
            Line top = bottom;
            std::reverse(top.points.begin(), top.points.end());
            for (ChartPoint& p : top.points)
                p.y = kPeriod;
            top.level = kPeriod;
            top.bottom = false;
            lines = {bottom, top};
        } else {
            Fail("a face without an outer loop");
        }
    }
    // A strip without holes is meshed as a grid of rows; one with holes is
    // cut along a seam into an outline for the holes to go in.
    std::vector<std::array<int, 3>> result;
    const auto add = [&](const std::vector<std::array<int, 3>>& triangles) {
        for (const std::array<int, 3>& t : triangles) {
            if (t[0] == t[1] || t[1] == t[2] || t[2] == t[0])
                continue; // collapsed at a cone's apex or a sphere's pole
            // Swapping two corners undoes the mirror of a flipped chart.
            result.push_back(flip ? std::array<int, 3>{t[0], t[2], t[1]} : t);
        }
    };
    if (!lines.empty()) {
        lines = pairLines(std::move(lines));
        for (std::size_t i = 0; i < lines.size(); i += 2) {
            // The strip spans from the bottom line's least y to the top line's greatest y.
            double low = lines[i].points.front().y, high = lines[i + 1].points.front().y;
            for (const ChartPoint& p : lines[i].points)
                low = std::min(low, p.y);
            for (const ChartPoint& p : lines[i + 1].points)
                high = std::max(high, p.y);
            const bool holed = std::any_of(holes.begin(), holes.end(), [&](const Polygon& hole) {
                const double y = hole.front().y;
                // A hole belongs to the strip when its first corner's y is in that span, modulo
                // the period on a periodic y.
                return (y > low && y < high) ||
                       (periodicY() && Wrapped(y - low) > 0 && Wrapped(y - high) < 0);
            });
            if (holed)
                outlines.push_back(strip(lines[i], lines[i + 1], holes));
            else
                add(grid(lines[i], lines[i + 1]));
        }
    }

    // Each hole goes with the outline around its first corner.
    std::vector<std::vector<Polygon>> holesOf(outlines.size());
    for (Polygon& hole : holes) {
        // A hole inside no outline goes with the first outline.
        std::size_t owner = 0;
        for (std::size_t o = 0; o < outlines.size(); ++o) {
            const Polygon& outline = outlines[o];
            double minX = outline.front().x, maxX = minX;
            for (const ChartPoint& p : outline)
                minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
            if (periodicX()) {
                // The hole is moved so its first corner lies within a period above the outline's
                // least x; the move stays on the hole for the outlines after.
                const double shift = kPeriod * std::floor((hole.front().x - minX) / kPeriod);
                for (ChartPoint& p : hole)
                    p.x -= shift;
            }
            bool inside = false;
            const ChartPoint& q = hole.front();
            for (std::size_t i = 0, n = outline.size(); i < n; ++i) {
                const ChartPoint& a = outline[i];
                const ChartPoint& b = outline[(i + 1) % n];
                // An even-odd crossing count of a ray from the hole's first corner towards +x.
                if ((a.y > q.y) != (b.y > q.y) && q.x < a.x + (q.y - a.y) * (b.x - a.x) / (b.y - a.y))
                    inside = !inside;
            }
            if (inside) {
                owner = o;
                break;
            }
        }
        // Reached only when there are holes, so a face of nothing but holes throws.
        if (outlines.empty())
            Fail("a face of holes alone");
        holesOf[owner].push_back(std::move(hole));
    }

    for (std::size_t o = 0; o < outlines.size(); ++o) {
        Polygon corners = outlines[o];
        std::vector<AcisPolygonTriangulator::Point> outline;
        std::vector<std::vector<AcisPolygonTriangulator::Point>> plainHoles;
        for (const ChartPoint& p : corners)
            outline.push_back({p.x, p.y});
        for (const Polygon& hole : holesOf[o]) {
            auto& plain = plainHoles.emplace_back();
            for (const ChartPoint& p : hole)
                plain.push_back({p.x, p.y});
            // refine() reads the triangulator's corner numbers as positions in this list: the
            // outline first, then each hole in order.
            corners.insert(corners.end(), hole.begin(), hole.end());
        }
        add(refine(std::move(corners), AcisPolygonTriangulator::triangulate(outline, plainHoles)));
    }
    return result;
}

std::vector<std::array<int, 3>> AcisFaceChart::refine(Polygon points,
                                                      std::vector<std::array<int, 3>> triangles)
{
    const bool angularX = this->angularX(), angularY = this->angularY();
    if (angularX || angularY) {
        std::vector<AcisChartRefinement::Corner> corners;
        corners.reserve(points.size());
        for (const ChartPoint& p : points)
            corners.push_back({p.x, p.y, p.index});
        // Lengths along a cone's side compare with its angle through the radius.
        const double scaleY = angularY ? 1.0 : std::max(m_surface.radius(), 1e-300);
        AcisChartRefinement refinement(corners, triangles, {angularX, angularY}, m_step, scaleY,
                                       [this](double x, double y) { return addPoint(surfacePoint(x, y)); });
        refinement.run();
        for (std::array<int, 3>& t : triangles)
            for (int& corner : t)
                corner = corners[static_cast<std::size_t>(corner)].point;
        return triangles;
    }
    for (std::array<int, 3>& t : triangles)
        for (int& corner : t)
            corner = points[static_cast<std::size_t>(corner)].index;
    return triangles;
}
