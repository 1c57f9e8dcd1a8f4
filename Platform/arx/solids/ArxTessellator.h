// Triangles of the host's primitives in their own coordinates, wound
// counter-clockwise seen from outside; n is the number of points around a
// full circle.
#pragma once

#include <vector>

#include "AcGePoint3d.h"

class ArxTessellator
{
  public:
    explicit ArxTessellator(std::vector<AcGePoint3d>& out) : m_out(out) {}

    void box(const AcGePoint3d& corner, double lx, double ly, double lz);
    void wedge(const AcGePoint3d& corner, double lx, double ly, double lz);
    void cylinder(const AcGePoint3d& base, double r, double h, int n);
    void cone(const AcGePoint3d& base, double r, double h, int n);
    void sphere(const AcGePoint3d& centre, double r, int n);
    void torus(const AcGePoint3d& centre, double major, double minor, int n);

  private:
    // Makes room for that many more triangles.
    void room(int triangles);
    void triangle(const AcGePoint3d& a, const AcGePoint3d& b, const AcGePoint3d& c);
    // Two triangles over four corners in order.
    void quad(const AcGePoint3d& a, const AcGePoint3d& b, const AcGePoint3d& c, const AcGePoint3d& d);
    // A ring of n points about the +Z axis through the centre, at a height.
    static std::vector<AcGePoint3d> ring(const AcGePoint3d& centre, double r, double z, int n);
    // A convex ring fanned from its first point, without a centre point;
    // facing +Z when up, -Z otherwise.
    void fan(const std::vector<AcGePoint3d>& ring, bool up);

    std::vector<AcGePoint3d>& m_out;
};
