#pragma once

#include "ON_3dPointArray.h"
#include "ON_Mesh.h"
#include "ON_NurbsSurface.h"

// Building NURBS surfaces and meshing them.
class KorNurbsSurface
{
  public:
    // Replaces surface with a non-rational surface of the given orders whose
    // control points are the first countU * countV points, the u index
    // running fastest, with clamped uniform knots knotDelta apart in both
    // directions (the surface passes through its four corner points).
    // dimension (1 to 3) is the surface's dimension. 1 on success; 0 when a
    // count is below its order, an order is below 2, there are too few
    // points, a point is not finite, or dimension or knotDelta is unusable.
    static int Create(ON_NurbsSurface& surface, int countU, int countV, const ON_3dPointArray& points,
                      int dimension, double knotDelta, int orderU, int orderV);

    // Replaces mesh with a grid over the surface's whole domain:
    // (countU + 1) x (countV + 1) points evaluated at equal parameter steps,
    // u running fastest, and countU x countV quads. 1 on success; 0 for an
    // invalid surface, counts below 1, a grid of more than 2^26 points, or
    // a point that does not evaluate to finite coordinates.
    static int GetMesh(const ON_NurbsSurface& surface, int countU, int countV, ON_Mesh& mesh);

    // Replace surface with a bilinear patch whose boundary runs through the
    // corners in the order given (a triangle's last corner stands twice).
    // 1 on success, 0 when a corner is not finite.
    static int CreateTriangle(ON_NurbsSurface& surface, const ON_3dPoint& p0, const ON_3dPoint& p1,
                              const ON_3dPoint& p2);
    static int CreateQuad(ON_NurbsSurface& surface, const ON_3dPoint& p0, const ON_3dPoint& p1,
                          const ON_3dPoint& p2, const ON_3dPoint& p3);
};
