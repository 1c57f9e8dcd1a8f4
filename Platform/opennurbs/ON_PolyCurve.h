#pragma once

#include "ON_Curve.h"
#include "ON_CurveArray.h"
#include "ON_SimpleArray.h"

// A chain of curves that it owns. Segment i covers [m_t[i], m_t[i+1]] of the
// poly curve's domain and is mapped linearly onto its own domain.
class ON_PolyCurve : public ON_Curve
{
    ON_OBJECT_DECLARE(ON_PolyCurve);

  public:
    ON_PolyCurve() = default;
    // Copies duplicate the segments.
    ON_PolyCurve(const ON_PolyCurve& src) = default;
    ON_PolyCurve& operator=(const ON_PolyCurve& src) = default;

    // Takes ownership of curve (any but null); its span follows the last one
    // with the segment's own domain length (the first keeps its own domain).
    // False when the segment's domain is not increasing: it is kept with an
    // empty span, and the poly curve is then invalid.
    bool Append(ON_Curve* curve);
    int Count() const { return m_segment.Count(); }
    ON_Curve* SegmentCurve(int i) const;
    ON_Curve* operator[](int i) const { return SegmentCurve(i); }
    ON_Interval SegmentDomain(int i) const;
    void Destroy();

    // At least one segment, increasing parameters, every segment valid.
    bool IsValid(ON_TextLog* text_log = nullptr) const override;
    bool Write(ON_BinaryArchive& archive) const override;
    bool Read(ON_BinaryArchive& archive) override;
    int Dimension() const override;
    bool GetBBox(double* boxmin, double* boxmax, bool bGrowBox = false) const override;
    bool Transform(const ON_Xform& xform) override;

    ON_Interval Domain() const override;
    bool SetDomain(double t0, double t1) override;
    using ON_Curve::SetDomain;
    bool ChangeDimension(int desired_dimension) override;
    int SpanCount() const override;
    bool GetSpanVector(double* span_vector) const override;
    int Degree() const override;
    bool Reverse() override;
    bool SetStartPoint(ON_3dPoint start_point) override;
    bool SetEndPoint(ON_3dPoint end_point) override;
    bool Evaluate(double t, int der_count, int v_stride, double* v, int side = 0,
                  int* hint = nullptr) const override;
    bool Trim(const ON_Interval& domain) override;
    // The segments' NURBS forms joined into one curve (raised to the highest
    // degree); exact when every segment's form is.
    int GetNurbForm(ON_NurbsCurve& nurbs_curve, double tolerance = 0.0,
                    const ON_Interval* subdomain = nullptr) const override;
    int HasNurbForm() const override;

    ON_CurveArray m_segment;
    ON_SimpleArray<double> m_t;
};
