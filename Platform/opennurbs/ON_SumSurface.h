#pragma once

#include "ON_BoundingBox.h"
#include "ON_Curve.h"
#include "ON_Surface.h"

// The sum of two curves: S(s, t) = m_curve[0](s) + m_curve[1](t) + m_basepoint.
// Owns both curves.
class ON_SumSurface : public ON_Surface
{
    ON_OBJECT_DECLARE(ON_SumSurface);

  public:
    ON_SumSurface() = default;
    ON_SumSurface(const ON_SumSurface& src);
    ON_SumSurface& operator=(const ON_SumSurface& src);
    ~ON_SumSurface() override;

    // Two valid 3-D curves and a valid base point.
    bool IsValid(ON_TextLog* text_log = nullptr) const override;
    bool Write(ON_BinaryArchive& archive) const override;
    bool Read(ON_BinaryArchive& archive) override;
    int Dimension() const override { return 3; }
    bool GetBBox(double* boxmin, double* boxmax, bool bGrowBox = false) const override;
    // Affine transformations only (a projective one gives false).
    bool Transform(const ON_Xform& xform) override;

    ON_Interval Domain(int dir) const override;
    int SpanCount(int dir) const override;
    int Degree(int dir) const override;
    bool Evaluate(double s, double t, int der_count, int v_stride, double* v, int side = 0,
                  int* hint = nullptr) const override;
    // Exact: CV (i, j) is CV i of the first form plus CV j of the second,
    // with the product of their weights.
    int GetNurbForm(ON_NurbsSurface& nurbs_surface, double tolerance = 0.0) const override;

    ON_Curve* m_curve[2] = {nullptr, nullptr};
    ON_3dVector m_basepoint{0.0, 0.0, 0.0};
    // Box as recorded in files; not kept up to date by this class.
    ON_BoundingBox m_bbox;
};
