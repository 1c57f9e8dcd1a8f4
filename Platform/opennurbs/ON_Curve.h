#pragma once

#include "ON_Geometry.h"
#include "ON_Interval.h"

class ON_NurbsCurve;

// Base of every parametric curve. A curve maps its domain, an increasing
// interval, to points; derived classes supply the evaluation.
class ON_Curve : public ON_Geometry
{
    ON_OBJECT_DECLARE(ON_Curve);

  public:
    ON::object_type ObjectType() const override { return ON::curve_object; }

    virtual ON_Interval Domain() const = 0;
    // Reparameterises the curve linearly onto [t0, t1]; false unless t0 < t1.
    virtual bool SetDomain(double t0, double t1) = 0;
    bool SetDomain(const ON_Interval& domain) { return SetDomain(domain[0], domain[1]); }
    // 2 or 3 for the point classes; NURBS curves accept any dimension.
    virtual bool ChangeDimension(int desired_dimension);

    // Number of smooth pieces, and their ends (SpanCount() + 1 values). By
    // default the curve is one piece over its domain.
    virtual int SpanCount() const { return 1; }
    virtual bool GetSpanVector(double* span_vector) const;
    virtual int Degree() const = 0;

    // Start and end coincide and the curve is not a degenerate back-and-forth.
    virtual bool IsClosed() const;
    virtual bool IsPeriodic() const { return false; }
    // Reverses the direction; the domain becomes [-t1, -t0].
    virtual bool Reverse() = 0;
    // Moves the start (end) of the curve exactly onto the point, changing the
    // curve as little as the class allows; false when it cannot.
    virtual bool SetStartPoint(ON_3dPoint start_point);
    virtual bool SetEndPoint(ON_3dPoint end_point);

    // Point and derivatives 1..der_count at t: v[k*v_stride + i] is
    // coordinate i of derivative k. side < 0 evaluates from the left at a
    // break point. hint may carry a span index between calls.
    virtual bool Evaluate(double t, int der_count, int v_stride, double* v, int side = 0,
                          int* hint = nullptr) const = 0;
    ON_3dPoint PointAt(double t) const;
    ON_3dPoint PointAtStart() const { return PointAt(Domain()[0]); }
    ON_3dPoint PointAtEnd() const { return PointAt(Domain()[1]); }
    ON_3dVector DerivativeAt(double t) const;
    // Unit tangent; zero where the first derivative vanishes.
    ON_3dVector TangentAt(double t) const;

    // Keeps the part of the curve over domain (clipped to the curve's own);
    // false when nothing is left.
    virtual bool Trim(const ON_Interval& domain) = 0;

    // The curve as a NURBS curve with the same domain. Returns 0 on failure,
    // 1 when the form is exact, 2 when it only approximates to tolerance.
    // With subdomain, only that part of the curve.
    virtual int GetNurbForm(ON_NurbsCurve& nurbs_curve, double tolerance = 0.0,
                            const ON_Interval* subdomain = nullptr) const = 0;
    // 0 none, 1 exact, 2 approximate.
    virtual int HasNurbForm() const { return 1; }
};
