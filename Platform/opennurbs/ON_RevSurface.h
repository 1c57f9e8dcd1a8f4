#pragma once

#include "ON_BoundingBox.h"
#include "ON_Curve.h"
#include "ON_Defines.h"
#include "ON_Line.h"
#include "ON_Surface.h"

// A surface of revolution: m_curve turned about m_axis through the angles
// m_angle (radians). The angle parameter runs over m_t; it is the first
// surface parameter unless m_bTransposed is set. Owns m_curve.
class ON_RevSurface : public ON_Surface
{
    ON_OBJECT_DECLARE(ON_RevSurface);

  public:
    ON_RevSurface() = default;
    ON_RevSurface(const ON_RevSurface& src);
    ON_RevSurface& operator=(const ON_RevSurface& src);
    ~ON_RevSurface() override;

    // A valid curve and axis, 0 < sweep <= 2 pi, an increasing m_t.
    bool IsValid(ON_TextLog* text_log = nullptr) const override;
    bool Write(ON_BinaryArchive& archive) const override;
    bool Read(ON_BinaryArchive& archive) override;
    int Dimension() const override { return 3; }
    bool GetBBox(double* boxmin, double* boxmax, bool bGrowBox = false) const override;
    bool Transform(const ON_Xform& xform) override;

    ON_Interval Domain(int dir) const override;
    int SpanCount(int dir) const override;
    int Degree(int dir) const override;
    // Point and first derivatives.
    bool Evaluate(double s, double t, int der_count, int v_stride, double* v, int side = 0,
                  int* hint = nullptr) const override;
    // Exact: the curve's NURBS form swept by the rational arc.
    int GetNurbForm(ON_NurbsSurface& nurbs_surface, double tolerance = 0.0) const override;

    ON_Curve* m_curve = nullptr;
    ON_Line m_axis;
    ON_Interval m_angle{0.0, 2.0 * ON_PI};
    ON_Interval m_t{0.0, 2.0 * ON_PI};
    bool m_bTransposed = false;
    // Box as recorded in files; not kept up to date by this class.
    ON_BoundingBox m_bbox;
};
