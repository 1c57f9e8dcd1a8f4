/*
 * Declares a degree-1 curve over a polyline with one parameter per point; the simple queries are
 * answered inline from the point list.
 */
#pragma once

#include "ON_Curve.h"
#include "ON_Polyline.h"
#include "ON_SimpleArray.h"

// A polyline as a curve: point i sits at parameter m_t[i].
class ON_PolylineCurve : public ON_Curve
{
    ON_OBJECT_DECLARE(ON_PolylineCurve);

  public:
    ON_PolylineCurve() = default;
    // Copies the points; their parameters are 0, 1, 2, ...
    ON_PolylineCurve(const ON_3dPointArray& points);

    // At least two points, one parameter per point, strictly increasing.
    bool IsValid(ON_TextLog* text_log = nullptr) const override;
    bool Write(ON_BinaryArchive& archive) const override;
    bool Read(ON_BinaryArchive& archive) override;
    // Reports m_dim, which is kept apart from the points and changed only by ChangeDimension and
    // Read.
    int Dimension() const override { return m_dim; }
    bool GetBBox(double* boxmin, double* boxmax, bool bGrowBox = false) const override;
    bool Transform(const ON_Xform& xform) override;

    ON_Interval Domain() const override;
    bool SetDomain(double t0, double t1) override;
    using ON_Curve::SetDomain;
    bool ChangeDimension(int desired_dimension) override;
    // One span per segment: points minus one, or 0 with no points.
    int SpanCount() const override { return m_pline.SegmentCount(); }
    bool GetSpanVector(double* span_vector) const override;
    int Degree() const override { return 1; }
    // Uses zero tolerance, so it needs at least four points, an exactly repeated end and a point
    // away from both ends.
    bool IsClosed() const override { return m_pline.IsClosed(0.0); }
    bool Reverse() override;
    bool SetStartPoint(ON_3dPoint start_point) override;
    bool SetEndPoint(ON_3dPoint end_point) override;
    bool Evaluate(double t, int der_count, int v_stride, double* v, int side = 0,
                  int* hint = nullptr) const override;
    bool Trim(const ON_Interval& domain) override;
    int GetNurbForm(ON_NurbsCurve& nurbs_curve, double tolerance = 0.0,
                    const ON_Interval* subdomain = nullptr) const override;

    int PointCount() const { return m_pline.PointCount(); }

    ON_Polyline m_pline;
    // One parameter per point; strictly increasing in a valid curve.
    ON_SimpleArray<double> m_t;
    // ChangeDimension accepts only 2 or 3, and Read turns any other stored value into 3.
    int m_dim = 3;
};
