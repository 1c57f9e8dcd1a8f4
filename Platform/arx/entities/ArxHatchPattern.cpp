#include "ArxHatchPattern.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>

#include "ArxBulge.h"

namespace {

// Below this, counting in doubles stays exact.
constexpr double kExact = 1e15;

struct Vec
{
    double x = 0.0;
    double y = 0.0;
    Vec operator+(const Vec& o) const { return {x + o.x, y + o.y}; }
    Vec operator-(const Vec& o) const { return {x - o.x, y - o.y}; }
    Vec operator*(double s) const { return {x * s, y * s}; }
    double dot(const Vec& o) const { return x * o.x + y * o.y; }
    double det(const Vec& o) const { return x * o.y - y * o.x; }
};

Vec vec(const AcGePoint2d& p)
{
    return {p.x, p.y};
}

bool close(double a, double b)
{
    return std::abs(a - b) <= std::max(1e-9 * std::max(std::abs(a), std::abs(b)), 1e-12);
}

bool close(const Vec& a, const Vec& b)
{
    return close(a.x, b.x) && close(a.y, b.y);
}

double rounded(double v)
{
    return std::round(v * 1e10) / 1e10;
}

// Which side of a hatch line a point lies on, by their normal distances.
int side(double distance)
{
    return std::abs(distance) < 1e-12 ? 0 : (distance > 0.0 ? 1 : -1);
}

// One family: its lines, numbered from the base line, each at the signed
// normal distance number x spacing.
class Family
{
  public:
    explicit Family(const ArxHatchPattern::Family& f)
        : m_origin(vec(f.base)), m_direction{std::cos(f.angle), std::sin(f.angle)}, m_offset(vec(f.offset)),
          m_dashes(f.dashes)
    {
        m_spacing = (m_offset * -1.0).det(m_direction - m_offset);
        for (double d : m_dashes)
            m_patternLength += std::abs(d);
    }

    double spacing() const { return m_spacing; }
    double distanceOf(const Vec& p) const { return (m_origin - p).det(m_origin + m_direction - p); }

    // The crossings of the loops, by line number.
    void crossings(const std::vector<ArxHatchPattern::Loop>& loops,
                   std::map<long long, std::vector<Vec>>& out, std::size_t& budget) const
    {
        for (const ArxHatchPattern::Loop& loop : loops) {
            const std::vector<AcGePoint2d>& v = loop.vertices;
            for (std::size_t i = 0; i < v.size(); ++i) {
                const Vec a = vec(v[i]);
                const Vec b = vec(v[(i + 1) % v.size()]);
                const double bulge = loop.bulgeAt(i);
                if (const ArxHatchPattern::EllipseArc* e = loop.ellipseAt(i)) {
                    const Vec major = vec(e->majorAxis);
                    crossArc(vec(e->center), major, Vec{-major.y, major.x} * e->ratio, e->startParam, e->sweep, a,
                             b, out, budget);
                } else if (bulge == 0.0 || close(a, b)) {
                    cross(a, b, [&](double t) { return a + (b - a) * t; }, out, budget);
                } else {
                    const ArxBulge arc(v[i], v[(i + 1) % v.size()], bulge);
                    const Vec c = vec(arc.center());
                    const double r = arc.radius();
                    crossArc(c, Vec{r, 0.0}, Vec{0.0, r}, std::atan2(a.y - c.y, a.x - c.x), arc.sweep(), a, b,
                             out, budget);
                }
            }
        }
    }

    // Appends the dashes of the line numbered n between two of its points.
    bool render(long long n, Vec start, Vec end, std::vector<ArxHatchPattern::Segment>& out,
                std::size_t limit) const
    {
        if (close(start, end))
            return true;
        if (m_patternLength < 1e-9)
            return emit(start, end, out, limit);
        if (m_direction.dot(end - start) < 0.0)
            std::swap(start, end);
        const Vec origin = m_origin + m_offset * static_cast<double>(n);
        const double s = m_direction.dot(start - origin);
        const double e = m_direction.dot(end - origin);
        double sIndex = std::floor(s / m_patternLength);
        const double sOffset = s - sIndex * m_patternLength;
        const double eIndex = std::floor(e / m_patternLength);
        const double eOffset = e - eIndex * m_patternLength;
        if (!(std::abs(sIndex) < kExact && std::abs(eIndex) < kExact) ||
            eIndex - sIndex > static_cast<double>(limit))
            return false;
        if (sIndex == eIndex)
            return part(origin, sIndex, sOffset, eOffset, out, limit);
        if (sOffset > 0.0) {
            if (!part(origin, sIndex, sOffset, m_patternLength, out, limit))
                return false;
            sIndex += 1.0;
        }
        for (; sIndex < eIndex; sIndex += 1.0)
            if (!part(origin, sIndex, 0.0, m_patternLength, out, limit))
                return false;
        return eOffset > 0.0 ? part(origin, sIndex, 0.0, eOffset, out, limit) : true;
    }

  private:
    // The arc c + u cos t + v sin t for t from start over sweep, from a to
    // b (a circle or an ellipse). Splits it where it turns back across the
    // lines (where its tangent runs along them), so that each piece meets a
    // line at most once, and crosses each piece in closed form.
    void crossArc(const Vec& c, const Vec& u, const Vec& v, double start, double sweep, const Vec& a, const Vec& b,
                  std::map<long long, std::vector<Vec>>& out, std::size_t& budget) const
    {
        const double dc = distanceOf(c);
        // Along the arc the distance is dc + r cos(t - phi).
        const Vec normal{-m_direction.y, m_direction.x};
        const double r = std::hypot(normal.dot(u), normal.dot(v));
        if (r == 0.0)
            return;
        const double phi = std::atan2(normal.dot(v), normal.dot(u));
        // Piece ends as fractions of the sweep: the arc's ends and every
        // angle phi + k pi strictly inside.
        std::vector<double> ends{0.0};
        const double lo = std::min(start, start + sweep), hi = std::max(start, start + sweep);
        for (double k = std::ceil((lo - phi) / std::numbers::pi); phi + k * std::numbers::pi < hi; k += 1.0) {
            const double t = (phi + k * std::numbers::pi - start) / sweep;
            if (t > 1e-12 && t < 1.0 - 1e-12)
                ends.push_back(t);
        }
        std::sort(ends.begin(), ends.end());
        ends.push_back(1.0);
        const auto on = [&](double t) { return c + u * std::cos(t) + v * std::sin(t); };
        const auto at = [&](double t) { return on(start + sweep * t); };
        for (std::size_t k = 0; k + 1 < ends.size(); ++k) {
            const double t0 = ends[k], t1 = ends[k + 1];
            const Vec p0 = t0 == 0.0 ? a : at(t0);
            const Vec p1 = t1 == 1.0 ? b : at(t1);
            // Within a piece the angle lies on one side of phi: above it
            // the distance falls as the angle grows, below it it rises.
            const double middle = start + sweep * (t0 + t1) / 2.0;
            const double branch = std::sin(middle - phi) >= 0.0 ? 1.0 : -1.0;
            const double d0 = distanceOf(p0);
            const double d1 = distanceOf(p1);
            cross(p0, p1,
                  [&](double t) {
                      const double d = d0 + (d1 - d0) * t;
                      return on(phi + branch * std::acos(std::clamp((d - dc) / r, -1.0, 1.0)));
                  },
                  out, budget);
            if (budget == 0)
                return;
        }
    }

    // The crossings of one edge piece that each line meets at most once,
    // from a to b; pointAt gives the piece's point at a fraction of the way
    // from a's distance to b's.
    template <class PointAt>
    void cross(const Vec& a, const Vec& b, const PointAt& pointAt, std::map<long long, std::vector<Vec>>& out,
               std::size_t& budget) const
    {
        const double da = distanceOf(a);
        const double db = distanceOf(b);
        const double first = std::ceil(std::min(da, db) / m_spacing);
        const double last = std::ceil(std::max(da, db) / m_spacing);
        // Line numbers must stay exact integers and within what is left to make.
        if (!(std::abs(first) < kExact && std::abs(last) < kExact) ||
            std::abs(last - first) > static_cast<double>(budget)) {
            budget = 0;
            return;
        }
        for (double k = std::min(first, last); k < std::max(first, last) && budget > 0; k += 1.0) {
            const double d = k * m_spacing;
            const int sa = side(da - d);
            const int sb = side(db - d);
            Vec hit;
            if (sa == 0 && sb == 0)
                continue; // along the line: no crossing
            if (sa == 0)
                hit = a;
            else if (sb == 0)
                hit = b;
            else if (sa != sb)
                hit = pointAt(std::abs((da - d) / (da - db)));
            else
                continue;
            out[static_cast<long long>(k)].push_back(hit);
            --budget;
        }
    }

    // The dashes of one repeat of the pattern from one offset to another.
    bool part(const Vec& lineOrigin, double index, double from, double to,
              std::vector<ArxHatchPattern::Segment>& out, std::size_t limit) const
    {
        const Vec origin = lineOrigin + m_direction * (m_patternLength * index);
        Vec start = origin + m_direction * from;
        double distance = 0.0;
        for (double dash : m_dashes) {
            distance += std::abs(dash);
            if (distance < from)
                continue;
            if (dash == 0.0) {
                if (!emit(start, start, out, limit))
                    return false;
                continue;
            }
            const Vec end = origin + m_direction * std::min(distance, to);
            if (dash > 0.0 && !emit(start, end, out, limit))
                return false;
            if (distance >= to)
                return true;
            start = end;
        }
        return true;
    }

    static bool emit(const Vec& a, const Vec& b, std::vector<ArxHatchPattern::Segment>& out,
                     std::size_t limit)
    {
        if (out.size() >= limit)
            return false;
        out.push_back({AcGePoint2d(a.x, a.y), AcGePoint2d(b.x, b.y)});
        return true;
    }

    Vec m_origin;
    Vec m_direction;
    Vec m_offset;
    std::vector<double> m_dashes;
    double m_spacing = 0.0;
    double m_patternLength = 0.0;
};

} // namespace

AcGePoint2d ArxHatchPattern::EllipseArc::pointAt(double param) const
{
    const double c = std::cos(param), s = std::sin(param) * ratio;
    return AcGePoint2d(center.x + majorAxis.x * c - majorAxis.y * s, center.y + majorAxis.y * c + majorAxis.x * s);
}

namespace {

// Steps of an arc of this radius whose chords lie within tolerance of it:
// a chord of angle a lies r (1 - cos(a / 2)) from its arc.
double steps(double sweep, double radius, double tolerance)
{
    const double step = 2.0 * std::acos(std::clamp(1.0 - tolerance / radius, -1.0, 1.0));
    return std::clamp(std::ceil(std::abs(sweep) / std::max(step, 1e-3)), 1.0, 1024.0);
}

} // namespace

std::vector<AcGePoint2d> ArxHatchPattern::Loop::outline(double tolerance) const
{
    std::vector<AcGePoint2d> points;
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        points.push_back(vertices[i]);
        if (const EllipseArc* e = ellipseAt(i)) {
            // The sharpest bend of an ellipse has the radius b^2 / a.
            const double n = steps(e->sweep, std::hypot(e->majorAxis.x, e->majorAxis.y) * e->ratio * e->ratio,
                                   tolerance);
            for (double k = 1.0; k < n; k += 1.0)
                points.push_back(e->pointAt(e->startParam + e->sweep * k / n));
            continue;
        }
        const ArxBulge edge(vertices[i], vertices[(i + 1) % vertices.size()], bulgeAt(i));
        if (!edge.isArc())
            continue;
        const double n = steps(edge.sweep(), edge.radius(), tolerance);
        for (double k = 1.0; k < n; k += 1.0)
            points.push_back(edge.pointAt(k / n));
    }
    return points;
}

bool ArxHatchPattern::render(const std::vector<Family>& families, const std::vector<Loop>& loops,
                             std::vector<Segment>& out)
{
    const std::size_t before = out.size();
    const auto fail = [&] {
        out.resize(before);
        return false;
    };
    for (const Family& f : families) {
        const ::Family family(f);
        if (!std::isfinite(family.spacing()) || std::abs(family.spacing()) < kMinLineDistance)
            return fail();
        std::map<long long, std::vector<Vec>> crossings;
        std::size_t budget = kMaxSegments;
        family.crossings(loops, crossings, budget);
        if (budget == 0)
            return fail();
        for (auto& [n, points] : crossings) {
            // Sorted along the line; every second gap between crossings is inside.
            std::sort(points.begin(), points.end(), [](const Vec& a, const Vec& b) {
                const double ax = rounded(a.x), bx = rounded(b.x);
                return ax != bx ? ax < bx : rounded(a.y) < rounded(b.y);
            });
            // Inside pieces that touch are joined before the dashes are laid.
            bool haveRun = false;
            Vec runStart, runEnd;
            for (std::size_t i = 0; i + 1 < points.size(); i += 2) {
                if (haveRun && close(points[i], runEnd)) {
                    runEnd = points[i + 1];
                    continue;
                }
                if (haveRun && !family.render(n, runStart, runEnd, out, kMaxSegments))
                    return fail();
                runStart = points[i];
                runEnd = points[i + 1];
                haveRun = true;
            }
            if (haveRun && !family.render(n, runStart, runEnd, out, kMaxSegments))
                return fail();
        }
    }
    return true;
}
