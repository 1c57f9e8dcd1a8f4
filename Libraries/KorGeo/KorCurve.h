#pragma once

#include "ON_Arc.h"
#include "ON_Circle.h"
#include "ON_Line.h"
#include "ON_NurbsCurve.h"
#include "ON_Polyline.h"

// Recognising simple shapes in NURBS curves. Each test gives 1 and fills its
// output when the curve is that shape, else 0 and leaves the output alone.
//
// Tolerance: a point counts as on a shape when it lies within 1e-8 times the
// curve's size (the diagonal of its control points' bounding box) of it.
// Invalid curves, and rational curves with a weight that is not positive,
// are none of the shapes.
class KorCurve
{
  public:
    // Straight, from its start to its end point without turning back; the
    // line runs from the start to the end.
    static int IsLine(const ON_NurbsCurve& curve, ON_Line& line);

    // Closed and running exactly once around a circle. The circle's plane has
    // its origin at the centre, its x axis towards the start point and its
    // normal such that the curve runs counter-clockwise about it.
    static int IsCircle(const ON_NurbsCurve& curve, ON_Circle& circle);

    // On a circle, running one way round it for at most one full turn. The
    // arc's plane is set as IsCircle sets it; its angles run from 0 (the start
    // point) to the sweep.
    static int IsArc(const ON_NurbsCurve& curve, ON_Arc& arc);

    // Of degree 1 with increasing knots, so it runs straight from control
    // point to control point; the polyline's points are its control points.
    static int IsPolyline(const ON_NurbsCurve& curve, ON_Polyline& polyline);
};
