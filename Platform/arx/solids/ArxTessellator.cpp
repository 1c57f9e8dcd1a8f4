/*
 * Appends the triangles of box, wedge, cylinder, cone, sphere and torus primitives to m_out, three
 * points per triangle. Each primitive reserves room for its triangle count, builds rings of points
 * and joins them with quad and fan; a quad splits into two triangles along its a–c diagonal. The n
 * passed sets the number of points per circle.
 */
#include "ArxTessellator.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// The eight corners of a box; bit 0 of the index is x, bit 1 y, bit 2 z.
void corners(const AcGePoint3d& c, double lx, double ly, double lz, AcGePoint3d (&v)[8])
{
    // Example: index 5 (bits 0 and 2) is the corner at x + lx, y, z + lz.
    for (int i = 0; i < 8; ++i)
        v[i] = AcGePoint3d(c.x + (i & 1 ? lx : 0.0), c.y + (i & 2 ? ly : 0.0), c.z + (i & 4 ? lz : 0.0));
}

} // namespace

void ArxTessellator::room(int triangles)
{
    // Each triangle is three points, so room(12) reserves 36 more points.
    m_out.reserve(m_out.size() + 3 * static_cast<std::size_t>(triangles));
}

void ArxTessellator::triangle(const AcGePoint3d& a, const AcGePoint3d& b, const AcGePoint3d& c)
{
    m_out.push_back(a);
    m_out.push_back(b);
    m_out.push_back(c);
}

void ArxTessellator::quad(const AcGePoint3d& a, const AcGePoint3d& b, const AcGePoint3d& c,
                          const AcGePoint3d& d)
{
    triangle(a, b, c);
    triangle(a, c, d);
}

std::vector<AcGePoint3d> ArxTessellator::ring(const AcGePoint3d& centre, double r, double z, int n)
{
    std::vector<AcGePoint3d> points;
    points.reserve(n);
    for (int k = 0; k < n; ++k) {
        // Points run counterclockwise seen from +z, starting on the +x side, at height z above the
        // centre.
        const double angle = 2.0 * std::numbers::pi * k / n;
        points.emplace_back(centre.x + r * std::cos(angle), centre.y + r * std::sin(angle), centre.z + z);
    }
    return points;
}

void ArxTessellator::fan(const std::vector<AcGePoint3d>& ring, bool up)
{
    // A ring of n points gives n - 2 triangles from ring[0]; up keeps the ring's counterclockwise
    // order for a face looking along +z, otherwise the order is reversed for a face looking down.
    // Fewer than three points add nothing.
    for (std::size_t k = 1; k + 1 < ring.size(); ++k) {
        if (up)
            triangle(ring[0], ring[k], ring[k + 1]);
        else
            triangle(ring[0], ring[k + 1], ring[k]);
    }
}

void ArxTessellator::box(const AcGePoint3d& corner, double lx, double ly, double lz)
{
    AcGePoint3d v[8];
    corners(corner, lx, ly, lz, v);
    room(12);
    // Each face's corners run counterclockwise seen from outside the box, so the bottom's run
    // clockwise seen from above.
    quad(v[0], v[2], v[3], v[1]); // bottom
    quad(v[4], v[5], v[7], v[6]); // top
    quad(v[0], v[1], v[5], v[4]); // front (y low)
    quad(v[2], v[6], v[7], v[3]); // back (y high)
    quad(v[0], v[4], v[6], v[2]); // left (x low)
    quad(v[1], v[3], v[7], v[5]); // right (x high)
}

void ArxTessellator::wedge(const AcGePoint3d& corner, double lx, double ly, double lz)
{
    AcGePoint3d v[8];
    corners(corner, lx, ly, lz, v);
    // Three quads and two triangles make 8 triangles; the slope rises from the x-high bottom edge
    // to the x-low top edge.
    room(8);
    quad(v[0], v[2], v[3], v[1]); // bottom
    quad(v[0], v[4], v[6], v[2]); // upright side at x low
    triangle(v[0], v[1], v[4]);   // front (y low)
    triangle(v[2], v[6], v[3]);   // back (y high)
    quad(v[1], v[3], v[6], v[4]); // slope
}

void ArxTessellator::cylinder(const AcGePoint3d& base, double r, double h, int n)
{
    const std::vector<AcGePoint3d> bottom = ring(base, r, 0.0, n);
    const std::vector<AcGePoint3d> top = ring(base, r, h, n);
    // The n side quads give 2n triangles and each cap n - 2, so n = 16 gives 60.
    room(4 * n - 4);
    for (int k = 0; k < n; ++k) {
        const int next = (k + 1) % n;
        quad(bottom[k], bottom[next], top[next], top[k]);
    }
    fan(bottom, false);
    fan(top, true);
}

void ArxTessellator::cone(const AcGePoint3d& base, double r, double h, int n)
{
    const std::vector<AcGePoint3d> bottom = ring(base, r, 0.0, n);
    const AcGePoint3d apex(base.x, base.y, base.z + h);
    // The n side triangles meet at the apex, and the base fan adds n - 2.
    room(2 * n - 2);
    for (int k = 0; k < n; ++k)
        triangle(bottom[k], bottom[(k + 1) % n], apex);
    fan(bottom, false);
}

void ArxTessellator::sphere(const AcGePoint3d& centre, double r, int n)
{
    // Example: n = 16 gives 8 bands, 7 rings at polar angles from π/8 to 7π/8, and 2·16·7 = 224
    // triangles.
    const int bands = std::max(2, n / 2);
    // Latitude rings from the north pole down, without the poles.
    std::vector<std::vector<AcGePoint3d>> rings;
    for (int j = 1; j < bands; ++j) {
        const double polar = std::numbers::pi * j / bands;
        rings.push_back(ring(centre, r * std::sin(polar), r * std::cos(polar), n));
    }
    const AcGePoint3d north(centre.x, centre.y, centre.z + r);
    const AcGePoint3d south(centre.x, centre.y, centre.z - r);
    room(2 * n * (bands - 1));
    // Each column of points gets a triangle at each pole and a quad between each pair of
    // neighbouring rings.
    for (int k = 0; k < n; ++k) {
        const int next = (k + 1) % n;
        triangle(north, rings.front()[k], rings.front()[next]);
        for (std::size_t j = 0; j + 1 < rings.size(); ++j)
            quad(rings[j][k], rings[j + 1][k], rings[j + 1][next], rings[j][next]);
        triangle(south, rings.back()[next], rings.back()[k]);
    }
}

void ArxTessellator::torus(const AcGePoint3d& centre, double major, double minor, int n)
{
    // Example: n = 16 gives m = 8 points around each tube and 2·16·8 = 256 triangles; a torus is
    // closed, so it needs no caps.
    const int m = std::max(4, n / 2);
    // Tube circles around the axis, each of m points.
    std::vector<std::vector<AcGePoint3d>> tubes(n);
    for (int i = 0; i < n; ++i) {
        const double u = 2.0 * std::numbers::pi * i / n;
        for (int j = 0; j < m; ++j) {
            const double v = 2.0 * std::numbers::pi * j / m;
            const double radial = major + minor * std::cos(v);
            tubes[i].emplace_back(centre.x + radial * std::cos(u), centre.y + radial * std::sin(u),
                                  centre.z + minor * std::sin(v));
        }
    }
    room(2 * n * m);
    for (int i = 0; i < n; ++i) {
        const std::vector<AcGePoint3d>& a = tubes[i];
        const std::vector<AcGePoint3d>& b = tubes[(i + 1) % n];
        for (int j = 0; j < m; ++j) {
            const int next = (j + 1) % m;
            // Indices wrap in both directions, so the last tube and the last point join the first.
            quad(a[j], b[j], b[next], a[next]);
        }
    }
}
