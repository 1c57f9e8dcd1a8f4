/*
 * Default curve behaviour built only on Domain and Evaluate. The point, derivative and tangent
 * helpers read results at a stride of 3, and the closed test samples four points. The start and
 * end setters and ChangeDimension succeed only when nothing would change, which leaves real edits
 * to derived classes.
 */
#include "ON_Curve.h"

#include "ON_Defines.h"

ON_OBJECT_IMPLEMENT(ON_Curve, ON_Geometry, "4ED7D4D7-E947-11D3-BFE5-0010830122F0");

bool ON_Curve::ChangeDimension(int desired_dimension)
{
    return desired_dimension == Dimension();
}

bool ON_Curve::GetSpanVector(double* span_vector) const
{
    const ON_Interval d = Domain();
    // A domain that is not increasing gives no span vector.
    if (!span_vector || !d.IsIncreasing())
        return false;
    span_vector[0] = d[0];
    span_vector[1] = d[1];
    return true;
}

bool ON_Curve::IsClosed() const
{
    const ON_Interval d = Domain();
    if (!d.IsIncreasing())
        return false;
    const ON_3dPoint start = PointAt(d[0]);
    const ON_3dPoint end = PointAt(d[1]);
    // Tolerance grows with the size of the start point: start (100, 0, 0) gives scale 100, so the
    // ends may differ by up to 1e-10.
    const double scale = std::max(1.0, std::fabs(start.x) + std::fabs(start.y) + std::fabs(start.z));
    if (start.DistanceTo(end) > ON_ZERO_TOLERANCE * scale)
        return false;
    // A closed curve leaves its start: two interior points away from it and
    // from each other rule out a point or a segment traced there and back.
    const ON_3dPoint a = PointAt(d.ParameterAt(1.0 / 3.0));
    const ON_3dPoint b = PointAt(d.ParameterAt(2.0 / 3.0));
    const double tol = ON_SQRT_EPSILON * scale;
    return a.DistanceTo(start) > tol && b.DistanceTo(start) > tol && a.DistanceTo(b) > tol;
}

bool ON_Curve::SetStartPoint(ON_3dPoint start_point)
{
    return PointAtStart() == start_point;
}

bool ON_Curve::SetEndPoint(ON_3dPoint end_point)
{
    return PointAtEnd() == end_point;
}

ON_3dPoint ON_Curve::PointAt(double t) const
{
    double v[3] = {0.0, 0.0, 0.0};
    // Stride 3 over zeroed storage lets a 2-D curve leave z at 0; a curve with more than three
    // coordinates cannot fit into the point.
    if (Dimension() > 3 || !Evaluate(t, 0, 3, v))
        return ON_3dPoint::UnsetPoint;
    return ON_3dPoint(v);
}

ON_3dVector ON_Curve::DerivativeAt(double t) const
{
    double v[6] = {0.0, 0.0, 0.0, 0.0, 0.0, 0.0};
    if (Dimension() > 3 || !Evaluate(t, 1, 3, v))
        return ON_3dVector::ZeroVector;
    // With stride 3 the first derivative starts at v[3].
    return ON_3dVector(v + 3);
}

ON_3dVector ON_Curve::TangentAt(double t) const
{
    ON_3dVector d = DerivativeAt(t);
    if (!d.Unitize())
        return ON_3dVector::ZeroVector;
    return d;
}
