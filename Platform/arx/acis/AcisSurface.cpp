/*
 * Builds the four surface kinds from the numbers read from an ACIS file, brings each to a unit
 * right-handed frame with one sign convention, and then evaluates and inverts the chart. Every
 * constructor goes through frame(), which makes the x direction square to the axis. Check valid()
 * before calling point or param, because a zero axis or radius leaves the frame or a divisor at
 * zero.
 */
#include "AcisSurface.h"

#include <cmath>
#include <numbers>

namespace {

constexpr double kPi = std::numbers::pi;

// A zero or non-finite length gives the zero vector instead of a division, and that zero axis or x
// later makes valid() false.
AcGeVector3d Unit(const AcGeVector3d& v)
{
    const double length = v.length();
    return length > 0.0 && std::isfinite(length) ? v * (1.0 / length) : AcGeVector3d();
}

} // namespace

void AcisSurface::frame(const AcGeVector3d& axis, const AcGeVector3d& xDir)
{
    m_axis = Unit(axis);
    // The x direction made square to the axis, as files give it nearly so.
    m_x = Unit(xDir - m_axis * xDir.dotProduct(m_axis));
    // Both inputs are unit and square to each other, so y is unit too and the frame is
    // right-handed; if either is zero, y is zero.
    m_y = m_axis.crossProduct(m_x);
}

AcisSurface AcisSurface::plane(const AcGePoint3d& origin, const AcGeVector3d& normal,
                               const AcGeVector3d& uDir)
{
    AcisSurface s;
    s.m_kind = Kind::Plane;
    s.m_origin = origin;
    AcGeVector3d x = uDir;
    const AcGeVector3d n = Unit(normal);
    // A plane saved without a u direction takes any square to its normal.
    if (Unit(x - n * x.dotProduct(n)).isZeroLength())
        x = std::abs(n.x) < 0.9 ? AcGeVector3d(1, 0, 0) : AcGeVector3d(0, 1, 0);
    s.frame(normal, x);
    return s;
}

AcisSurface AcisSurface::cone(const AcGePoint3d& base, const AcGeVector3d& axis, const AcGeVector3d& major,
                              double ratio, double sine, double cosine, bool reversed)
{
    AcisSurface s;
    s.m_kind = Kind::Cone;
    s.m_origin = base;
    s.frame(axis, major);
    s.m_radius = major.length();
    s.m_ratio = ratio;
    // A cone given with a negative cosine opens the other way round the
    // same axis; its natural normal then points inwards.
    s.m_sine = cosine < 0.0 ? -sine : sine;
    // Example: sine 0.5, cosine -0.866 and reversed false are stored as sine -0.5, cosine 0.866
    // and reversed true.
    s.m_cosine = std::abs(cosine);
    s.m_reversed = reversed != (cosine < 0.0);
    return s;
}

AcisSurface AcisSurface::sphere(const AcGePoint3d& centre, double radius, const AcGeVector3d& uDir,
                                const AcGeVector3d& pole)
{
    AcisSurface s;
    s.m_kind = Kind::Sphere;
    s.m_origin = centre;
    s.frame(pole, uDir);
    s.m_radius = std::abs(radius);
    s.m_reversed = radius < 0.0;
    return s;
}

AcisSurface AcisSurface::torus(const AcGePoint3d& centre, const AcGeVector3d& axis, double major,
                               double minor, const AcGeVector3d& uDir)
{
    AcisSurface s;
    s.m_kind = Kind::Torus;
    s.m_origin = centre;
    s.frame(axis, uDir);
    // The major radius keeps its sign, and valid() requires it to exceed the minor, so a negative
    // one fails.
    s.m_radius = major;
    s.m_minor = std::abs(minor);
    s.m_reversed = minor < 0.0;
    return s;
}

bool AcisSurface::valid() const
{
    const bool frame = !m_axis.isZeroLength() && !m_x.isZeroLength();
    const bool finite = std::isfinite(m_origin.x) && std::isfinite(m_origin.y) && std::isfinite(m_origin.z) &&
                        std::isfinite(m_radius) && std::isfinite(m_minor) && std::isfinite(m_ratio) &&
                        std::isfinite(m_sine) && std::isfinite(m_cosine);
    if (!frame || !finite)
        return false;
    switch (m_kind) {
    case Kind::Plane:
        return true;
    case Kind::Cone:
        // The cosine bound keeps the division in point() finite, and the sine bound rules out a
        // flat cone.
        return m_radius > 0.0 && m_ratio > 0.0 && m_cosine > 1e-9 && std::abs(m_sine) < 1.0;
    case Kind::Sphere:
        return m_radius > 0.0;
    case Kind::Torus:
        // A tube as wide as the major radius, or wider, would cross the axis.
        return m_minor > 0.0 && m_radius > m_minor;
    }
    return false;
}

AcGePoint3d AcisSurface::point(double u, double v) const
{
    const double cu = std::cos(u), su = std::sin(u);
    switch (m_kind) {
    case Kind::Plane:
        return m_origin + m_x * u + m_y * v;
    case Kind::Cone: {
        // scale is the ellipse's size at height v relative to the base; it reaches zero at v =
        // -radius cosine / sine, the apex that singularV reports. Example: radius 2, sine 0.5 and
        // cosine 0.866 put the apex near v = -3.46.
        const double scale = 1.0 + v * m_sine / (m_cosine * m_radius);
        return m_origin + (m_x * (m_radius * cu) + m_y * (m_radius * m_ratio * su)) * scale + m_axis * v;
    }
    case Kind::Sphere: {
        const double cv = std::cos(v);
        return m_origin + (m_x * (cv * cu) + m_y * (cv * su) + m_axis * std::sin(v)) * m_radius;
    }
    case Kind::Torus: {
        const double ring = m_radius + m_minor * std::cos(v);
        return m_origin + m_x * (ring * cu) + m_y * (ring * su) + m_axis * (m_minor * std::sin(v));
    }
    }
    return m_origin;
}

std::array<double, 2> AcisSurface::param(const AcGePoint3d& p) const
{
    const AcGeVector3d d = p - m_origin;
    const double x = d.dotProduct(m_x), y = d.dotProduct(m_y), z = d.dotProduct(m_axis);
    switch (m_kind) {
    case Kind::Plane:
        return {x, y};
    case Kind::Cone:
        // Dividing y by the ratio undoes the ellipse's squash, so u is the same angle point()
        // used; v is the height along the axis.
        return {std::atan2(y / m_ratio, x), z};
    case Kind::Sphere:
        // v comes back in [-pi/2, pi/2], the sphere's bounded range.
        return {std::atan2(y, x), std::atan2(z, std::hypot(x, y))};
    case Kind::Torus:
        return {std::atan2(y, x), std::atan2(z, std::hypot(x, y) - m_radius)};
    }
    return {0.0, 0.0};
}

bool AcisSurface::periodic(int axis) const
{
    switch (m_kind) {
    case Kind::Plane:
        return false;
    case Kind::Cone:
    case Kind::Sphere:
        return axis == 0;
    case Kind::Torus:
        return true;
    }
    return false;
}

std::vector<double> AcisSurface::singularV() const
{
    if (m_kind == Kind::Sphere)
        return {-kPi / 2, kPi / 2};
    // A cylinder (sine 0) has no apex.
    if (m_kind == Kind::Cone && m_sine != 0.0)
        return {-m_radius * m_cosine / m_sine};
    return {};
}

bool AcisSurface::boundedV(double& low, double& high) const
{
    if (m_kind != Kind::Sphere)
        return false;
    low = -kPi / 2;
    high = kPi / 2;
    return true;
}
