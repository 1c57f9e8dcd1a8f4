#pragma once

#include "ON_Curve.h"
#include "ON_Surface.h"

// A curve in a surface's parameter space (m_c2, 2-D) with the surface it
// lies on (m_s) and optionally its 3-D form (m_c3). Owns all three.
class ON_CurveOnSurface : public ON_Curve
{
    ON_OBJECT_DECLARE(ON_CurveOnSurface);

  public:
    ON_CurveOnSurface() = default;
    // Takes ownership of the curves and the surface (any may be null).
    ON_CurveOnSurface(ON_Curve* c2, ON_Curve* c3, ON_Surface* s);
    ON_CurveOnSurface(const ON_CurveOnSurface& src);
    ON_CurveOnSurface& operator=(const ON_CurveOnSurface& src);
    ~ON_CurveOnSurface() override;

    // A valid 2-D curve and a valid surface (and a valid 3-D curve if any).
    bool IsValid(ON_TextLog* text_log = nullptr) const override;
    bool Write(ON_BinaryArchive& archive) const override;
    bool Read(ON_BinaryArchive& archive) override;
    int Dimension() const override;
    bool GetBBox(double* boxmin, double* boxmax, bool bGrowBox = false) const override;
    // Moves the surface and the 3-D curve; the 2-D curve stays as it is.
    bool Transform(const ON_Xform& xform) override;

    ON_Interval Domain() const override;
    bool SetDomain(double t0, double t1) override;
    using ON_Curve::SetDomain;
    int SpanCount() const override;
    bool GetSpanVector(double* span_vector) const override;
    int Degree() const override;
    bool Reverse() override;
    // Point and first derivative through the surface (chain rule); higher
    // derivatives are not provided.
    bool Evaluate(double t, int der_count, int v_stride, double* v, int side = 0,
                  int* hint = nullptr) const override;
    bool Trim(const ON_Interval& domain) override;
    // The NURBS form of the 3-D curve; 0 without one.
    int GetNurbForm(ON_NurbsCurve& nurbs_curve, double tolerance = 0.0,
                    const ON_Interval* subdomain = nullptr) const override;
    int HasNurbForm() const override;

    ON_Curve* m_c2 = nullptr;
    ON_Curve* m_c3 = nullptr;
    ON_Surface* m_s = nullptr;

  private:
    void CopyFrom(const ON_CurveOnSurface& src);
    void DeleteParts();
};
