#pragma once

#include "ON_Plane.h"
#include "ON_Surface.h"

// A rectangle of a plane: parameter (s, t) in m_domain[0] x m_domain[1] maps
// linearly onto plane coordinates in m_extents[0] x m_extents[1].
class ON_PlaneSurface : public ON_Surface
{
    ON_OBJECT_DECLARE(ON_PlaneSurface);

  public:
    // Domains and extents [0, 1]; the world XY plane.
    ON_PlaneSurface() = default;
    explicit ON_PlaneSurface(const ON_Plane& plane) : m_plane(plane) {}

    // A valid plane, increasing domains and extents.
    bool IsValid(ON_TextLog* text_log = nullptr) const override;
    bool Write(ON_BinaryArchive& archive) const override;
    bool Read(ON_BinaryArchive& archive) override;
    int Dimension() const override { return 3; }
    bool GetBBox(double* boxmin, double* boxmax, bool bGrowBox = false) const override;
    // Similarities only; the extents follow the scale. Under any other
    // transformation the surface is left as it is and the result is false.
    bool Transform(const ON_Xform& xform) override;

    ON_Interval Domain(int dir) const override;
    int SpanCount(int) const override { return 1; }
    int Degree(int) const override { return 1; }
    bool Evaluate(double s, double t, int der_count, int v_stride, double* v, int side = 0,
                  int* hint = nullptr) const override;
    // A bilinear surface through the four corners.
    int GetNurbForm(ON_NurbsSurface& nurbs_surface, double tolerance = 0.0) const override;

    bool SetDomain(int dir, double t0, double t1);
    bool SetExtents(int dir, const ON_Interval& extents, bool bSyncDomain = false);
    ON_Interval Extents(int dir) const;

    ON_Plane m_plane;
    ON_Interval m_domain[2] = {{0.0, 1.0}, {0.0, 1.0}};
    ON_Interval m_extents[2] = {{0.0, 1.0}, {0.0, 1.0}};

  private:
    // The corner at the low (0) or high (1) end of each extent.
    ON_3dPoint Corner(int i, int j) const;
};
