#pragma once

#include "ON_NurbsCurve.h"
#include "ON_Polyline.h"

// Building NURBS curves from points, and their control polygons.
class KorNurbsCurve
{
  public:
    // Replaces curve with a non-rational curve of the given degree (lowered
    // to points - 1 when there are fewer points) that passes through every
    // point: point i lies at parameter i * knotDelta, the knots are the
    // averages of those parameters, and the control points solve the
    // interpolation exactly. dimension (1 to 3) is the curve's dimension;
    // higher coordinates are dropped. 1 on success; 0 for fewer than two
    // points, a point that is not finite, a degree below 1, a dimension
    // outside 1 to 3 or a knotDelta that is not positive.
    static int Create(ON_NurbsCurve& curve, const ON_3dPointArray& points, int dimension, double knotDelta,
                      int degree);

    // Replaces the points of polyline with the curve's control points, as
    // Euclidean points, in order.
    static void CreatePolylineFromControlPoints(const ON_NurbsCurve& curve, ON_Polyline& polyline);
};
