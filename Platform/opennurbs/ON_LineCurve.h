#pragma once

#include "ON_Curve.h"
#include "ON_Line.h"

// A line segment as a curve: m_line.from at m_t[0], m_line.to at m_t[1].
class ON_LineCurve : public ON_Curve
{
    ON_OBJECT_DECLARE(ON_LineCurve);

  public:
    // Domain [0, 1], both ends at the origin, dimension 3.
    ON_LineCurve();
    // Domain [0, length] (a length of at most 1e-12 gives [0, 1]).
    explicit ON_LineCurve(const ON_Line& line);
    ON_LineCurve(const ON_3dPoint& from, const ON_3dPoint& to);
    ON_LineCurve(const ON_Line& line, double t0, double t1);

    // An increasing domain and two distinct, valid end points.
    bool IsValid(ON_TextLog* text_log = nullptr) const override;
    bool Write(ON_BinaryArchive& archive) const override;
    bool Read(ON_BinaryArchive& archive) override;
    int Dimension() const override { return m_dim; }
    bool GetBBox(double* boxmin, double* boxmax, bool bGrowBox = false) const override;
    bool Transform(const ON_Xform& xform) override;

    ON_Interval Domain() const override { return m_t; }
    bool SetDomain(double t0, double t1) override;
    using ON_Curve::SetDomain;
    bool ChangeDimension(int desired_dimension) override;
    int Degree() const override { return 1; }
    bool IsClosed() const override { return false; }
    bool Reverse() override;
    bool SetStartPoint(ON_3dPoint start_point) override;
    bool SetEndPoint(ON_3dPoint end_point) override;
    bool Evaluate(double t, int der_count, int v_stride, double* v, int side = 0,
                  int* hint = nullptr) const override;
    bool Trim(const ON_Interval& domain) override;
    int GetNurbForm(ON_NurbsCurve& nurbs_curve, double tolerance = 0.0,
                    const ON_Interval* subdomain = nullptr) const override;

    ON_Line m_line;
    ON_Interval m_t{0.0, 1.0};
    int m_dim = 3;
};
