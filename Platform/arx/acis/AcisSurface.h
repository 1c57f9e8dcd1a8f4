// A surface of an ACIS body: plane, cone (cylinders and elliptic cones),
// sphere or torus, in a parameter chart (u, v) of our own whose natural
// normal, du x dv, points away from the material of a forward face:
//   plane   origin + u X + v Y                      (Y = N x X)
//   cone    base + (1 + v tan / a) e(u) + v A        (e: the base ellipse)
//   sphere  centre + r (cos v (cos u X + sin u Y) + sin v Z)
//   torus   centre + (R + r cos v)(cos u X + sin u Y) + r sin v A
// Angles run over one period of 2 pi; a surface saved reversed (a negative
// radius, or a cone marked reversed) reports it through reversed().
#pragma once

#include <array>
#include <vector>

#include "AcGePoint3d.h"
#include "AcGeVector3d.h"

class AcisSurface
{
  public:
    enum class Kind { Plane, Cone, Sphere, Torus };

    static AcisSurface plane(const AcGePoint3d& origin, const AcGeVector3d& normal, const AcGeVector3d& uDir);
    // sine and cosine of the half angle; a cylinder has sine 0.
    static AcisSurface cone(const AcGePoint3d& base, const AcGeVector3d& axis, const AcGeVector3d& major,
                            double ratio, double sine, double cosine, bool reversed);
    static AcisSurface sphere(const AcGePoint3d& centre, double radius, const AcGeVector3d& uDir,
                              const AcGeVector3d& pole);
    static AcisSurface torus(const AcGePoint3d& centre, const AcGeVector3d& axis, double major, double minor,
                             const AcGeVector3d& uDir);

    Kind kind() const { return m_kind; }
    bool reversed() const { return m_reversed; }
    // False for degenerate data (zero axes, radii, a torus whose tube
    // crosses its axis), which cannot be meshed.
    bool valid() const;

    AcGePoint3d point(double u, double v) const;
    // The chart parameters of a point on (or near) the surface.
    std::array<double, 2> param(const AcGePoint3d& p) const;
    // Whether the parameter (0: u, 1: v) is an angle of period 2 pi.
    bool periodic(int axis) const;
    // Whether the parameter is an angle (the sphere's v is one without a period).
    bool angular(int axis) const { return periodic(axis) || (m_kind == Kind::Sphere && axis == 1); }
    // The values of v where the chart collapses to a point (a cone's apex,
    // a sphere's poles); the sphere's poles are also the ends of its v range.
    std::vector<double> singularV() const;
    // The chart's bounds in v where it has any (the sphere: its poles).
    bool boundedV(double& low, double& high) const;

    // The numbers that define the surface, as given (for writing it back).
    const AcGePoint3d& origin() const { return m_origin; }
    const AcGeVector3d& axis() const { return m_axis; }
    const AcGeVector3d& xDir() const { return m_x; }
    double radius() const { return m_radius; }
    double minor() const { return m_minor; }
    double ratio() const { return m_ratio; }
    double sine() const { return m_sine; }
    double cosine() const { return m_cosine; }

  private:
    AcisSurface() = default;
    void frame(const AcGeVector3d& axis, const AcGeVector3d& xDir);

    Kind m_kind = Kind::Plane;
    AcGePoint3d m_origin;
    AcGeVector3d m_axis, m_x, m_y; // unit frame: x, y = axis x x, axis
    double m_radius = 0.0;         // cone: base major radius; sphere; torus major
    double m_minor = 0.0;          // torus minor radius
    double m_ratio = 1.0;          // cone: minor / major of the base ellipse
    double m_sine = 0.0, m_cosine = 1.0;
    bool m_reversed = false;
};
