#pragma once

#include "ON_Arc.h"
#include "ON_Curve.h"

// An arc or circle as a curve: m_t[0] maps to the arc's start angle and
// m_t[1] to its end angle, linearly.
class ON_ArcCurve : public ON_Curve
{
    ON_OBJECT_DECLARE(ON_ArcCurve);

  public:
    ON_ArcCurve();
    // Domain [0, arc length] (1 when the length is 0).
    explicit ON_ArcCurve(const ON_Arc& arc);
    ON_ArcCurve(const ON_Arc& arc, double t0, double t1);
    // The full circle, domain [0, circumference].
    explicit ON_ArcCurve(const ON_Circle& circle);
    ON_ArcCurve(const ON_Circle& circle, double t0, double t1);

    // A valid arc and an increasing domain.
    bool IsValid(ON_TextLog* text_log = nullptr) const override;
    bool Write(ON_BinaryArchive& archive) const override;
    bool Read(ON_BinaryArchive& archive) override;
    int Dimension() const override { return m_dim; }
    bool GetBBox(double* boxmin, double* boxmax, bool bGrowBox = false) const override;
    // Similarities only (rotation, reflection, translation, uniform scale):
    // under any other transformation the arc is left as it is and the
    // result is false.
    bool Transform(const ON_Xform& xform) override;

    ON_Interval Domain() const override { return m_t; }
    bool SetDomain(double t0, double t1) override;
    using ON_Curve::SetDomain;
    bool ChangeDimension(int desired_dimension) override;
    int Degree() const override { return 2; }
    bool IsClosed() const override { return m_arc.IsCircle(); }
    bool Reverse() override;
    bool Evaluate(double t, int der_count, int v_stride, double* v, int side = 0,
                  int* hint = nullptr) const override;
    bool Trim(const ON_Interval& domain) override;
    // Rational quadratic form with one span up to a quarter turn, two up to a
    // half turn and four beyond (a full circle: 9 CVs). Its points lie exactly on the arc; between the
    // span ends its parameterisation differs from the arc's angle.
    int GetNurbForm(ON_NurbsCurve& nurbs_curve, double tolerance = 0.0,
                    const ON_Interval* subdomain = nullptr) const override;

    double Radius() const { return m_arc.Radius(); }
    double AngleRadians() const { return m_arc.AngleRadians(); }
    bool IsCircle() const { return m_arc.IsCircle(); }

    ON_Arc m_arc;
    ON_Interval m_t{0.0, 1.0};
    int m_dim = 3;
};
