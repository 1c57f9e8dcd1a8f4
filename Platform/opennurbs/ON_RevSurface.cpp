/*
 * Implements a surface swept by turning an owned profile curve about an axis, with the angle
 * parameter m_t mapped linearly onto the angles m_angle. m_bTransposed decides whether the angle
 * runs in surface direction 0 or 1; Domain, SpanCount, Degree, Evaluate and GetNurbForm each test
 * it before choosing between the curve and the angle. The NURBS form combines the profile's NURBS
 * form with a rational arc, and GetBBox takes the box from that form. Copies duplicate the
 * profile, and the destructor deletes it.
 */
#include "ON_RevSurface.h"

#include "ON_BinaryArchive.h"

#include "ON_Arc.h"
#include "ON_ArcCurve.h"
#include "ON_NurbsCurve.h"
#include "ON_NurbsSurface.h"
#include "ON_Xform.h"

#include <utility>

ON_OBJECT_IMPLEMENT(ON_RevSurface, ON_Surface, "A16220D3-163B-11D4-8000-0010830122F0");

// The profile is duplicated, so each surface owns a separate curve.
ON_RevSurface::ON_RevSurface(const ON_RevSurface& src)
    : ON_Surface(src), m_curve(src.m_curve ? src.m_curve->Duplicate() : nullptr), m_axis(src.m_axis),
      m_angle(src.m_angle), m_t(src.m_t), m_bTransposed(src.m_bTransposed), m_bbox(src.m_bbox)
{
}

ON_RevSurface& ON_RevSurface::operator=(const ON_RevSurface& src)
{
    if (this != &src) {
        // The duplicate is made before anything changes. The swap hands the old curve to copy,
        // which deletes it when it goes out of scope.
        ON_RevSurface copy(src);
        ON_Surface::operator=(src);
        std::swap(m_curve, copy.m_curve);
        m_axis = src.m_axis;
        m_angle = src.m_angle;
        m_t = src.m_t;
        m_bTransposed = src.m_bTransposed;
        m_bbox = src.m_bbox;
    }
    return *this;
}

ON_RevSurface::~ON_RevSurface()
{
    delete m_curve;
}

bool ON_RevSurface::IsValid(ON_TextLog* text_log) const
{
    const double sweep = m_angle.Length();
    // The sweep may exceed a full turn by up to ON_ZERO_TOLERANCE.
    return m_curve && m_curve->IsValid(text_log) && m_axis.IsValid() && sweep > ON_ZERO_TOLERANCE &&
           sweep <= 2.0 * ON_PI + ON_ZERO_TOLERANCE && m_t.IsIncreasing();
}

bool ON_RevSurface::GetBBox(double* boxmin, double* boxmax, bool bGrowBox) const
{
    ON_NurbsSurface nurbs;
    // The full NURBS surface is built on every call; m_bbox is neither read nor updated.
    return GetNurbForm(nurbs) && nurbs.GetBBox(boxmin, boxmax, bGrowBox);
}

bool ON_RevSurface::Transform(const ON_Xform& xform)
{
    // The angles, m_t and m_bbox stay as they are.
    return m_curve && m_curve->Transform(xform) && m_axis.Transform(xform);
}

ON_Interval ON_RevSurface::Domain(int dir) const
{
    if (dir != 0 && dir != 1)
        return ON_Interval();
    // Example: with m_bTransposed set, dir 1 is the angle direction and returns m_t.
    const bool angle_dir = (dir == 0) != m_bTransposed;
    return angle_dir ? m_t : (m_curve ? m_curve->Domain() : ON_Interval());
}

int ON_RevSurface::SpanCount(int dir) const
{
    // The angle direction reports one span and degree 2; the other direction reports the profile's
    // values.
    if ((dir == 0) != m_bTransposed)
        return 1;
    return m_curve ? m_curve->SpanCount() : 0;
}

int ON_RevSurface::Degree(int dir) const
{
    if ((dir == 0) != m_bTransposed)
        return 2;
    return m_curve ? m_curve->Degree() : 0;
}

bool ON_RevSurface::Evaluate(double s, double t, int der_count, int v_stride, double* v, int side,
                             int* hint) const
{
    // At most first derivatives are supported, and a zero-length m_t would make the angle rate
    // divide by zero.
    if (!v || !m_curve || der_count < 0 || der_count > 1 || v_stride < 3 || m_t.Length() == 0.0)
        return false;
    const double a_param = m_bTransposed ? t : s;
    const double c_param = m_bTransposed ? s : t;
    // Holds the profile point and first derivative at stride 3.
    double c[6] = {0.0, 0.0, 0.0, 0.0, 0.0, 0.0};
    if (!m_curve->Evaluate(c_param, der_count, 3, c, side, hint))
        return false;
    ON_3dVector axis = m_axis.Direction();
    if (!axis.Unitize())
        return false;
    const double rate = m_angle.Length() / m_t.Length();
    // Example: m_t [0,1] and m_angle [0,pi] give rate pi, so a_param 0.5 maps to angle pi/2.
    const double angle = m_angle[0] + (a_param - m_t[0]) * rate;
    ON_Xform rotation;
    rotation.Rotation(angle, axis, m_axis.from);
    const ON_3dPoint p = rotation * ON_3dPoint(c);
    for (int k = 0; k < 3; ++k)
        v[k] = p[k];
    if (der_count == 1) {
        // Turning moves a point along axis x (point - axis point); the curve
        // direction turns with the point.
        const ON_3dVector d_angle = rate * ON_CrossProduct(axis, p - m_axis.from);
        const ON_3dVector d_curve = rotation * ON_3dVector(c + 3);
        const ON_3dVector& ds = m_bTransposed ? d_curve : d_angle;
        const ON_3dVector& dt = m_bTransposed ? d_angle : d_curve;
        // Output layout: point, then the derivative in s, then in t, each v_stride apart.
        for (int k = 0; k < 3; ++k) {
            v[v_stride + k] = ds[k];
            v[2 * v_stride + k] = dt[k];
        }
    }
    return true;
}

int ON_RevSurface::GetNurbForm(ON_NurbsSurface& nurbs_surface, double tolerance) const
{
    ON_NurbsCurve profile;
    ON_NurbsCurve arc;
    ON_3dVector axis = m_axis.Direction();
    if (!IsValid() || !axis.Unitize())
        return 0;
    // Only a 3-D profile form is used; its result code is returned on success.
    const int rc = m_curve->GetNurbForm(profile, tolerance);
    // The unit arc in world XY over the angles gives the circle's CV
    // coordinates (x, y) and weights, shared by every profile CV.
    if (rc == 0 || profile.Dimension() != 3 ||
        !ON_ArcCurve(ON_Arc(ON_Circle(ON_Plane::World_xy, 1.0), m_angle), m_t[0], m_t[1]).GetNurbForm(arc))
        return 0;
    const int na = arc.CVCount();
    const int nc = profile.CVCount();
    const int dir_a = m_bTransposed ? 1 : 0;
    const int dir_c = 1 - dir_a;
    // The angle direction has order 3, and m_bTransposed swaps which index of the orders, counts
    // and control points belongs to it.
    const int order[2] = {dir_a == 0 ? 3 : profile.Order(), dir_a == 0 ? profile.Order() : 3};
    const int count[2] = {dir_a == 0 ? na : nc, dir_a == 0 ? nc : na};
    if (!nurbs_surface.Create(3, true, order[0], order[1], count[0], count[1]))
        return 0;
    for (int i = 0; i < arc.KnotCount(); ++i)
        nurbs_surface.SetKnot(dir_a, i, arc.Knot(i));
    for (int j = 0; j < profile.KnotCount(); ++j)
        nurbs_surface.SetKnot(dir_c, j, profile.Knot(j));
    for (int j = 0; j < nc; ++j) {
        ON_3dPoint q;
        profile.GetCV(j, q);
        const double wq = profile.Weight(j);
        // Frame of the circle that CV j turns on.
        const ON_3dPoint center = m_axis.from + ((q - m_axis.from) * axis) * axis;
        const ON_3dVector x = q - center;
        const ON_3dVector y = ON_CrossProduct(axis, x);
        for (int i = 0; i < na; ++i) {
            ON_3dPoint a;
            arc.GetCV(i, a);
            // Weights multiply, and the control point is stored in homogeneous form (coordinates
            // times weight).
            const double w = arc.Weight(i) * wq;
            const ON_3dPoint p = center + a.x * x + a.y * y;
            const ON_4dPoint h(p.x * w, p.y * w, p.z * w, w);
            if (dir_a == 0)
                nurbs_surface.SetCV(i, j, h);
            else
                nurbs_surface.SetCV(j, i, h);
        }
    }
    return rc;
}

bool ON_RevSurface::Write(ON_BinaryArchive& archive) const
{
    // Version 2 layout: axis, angles, parameters, box, transpose flag, curve flag, then the curve
    // if present.
    const bool ok = archive.Write3dmChunkVersion(2, 0) && archive.WriteLine(m_axis) &&
                    archive.WriteInterval(m_angle) && archive.WriteInterval(m_t) &&
                    archive.WriteBoundingBox(m_bbox) && archive.WriteInt(m_bTransposed ? 1 : 0) &&
                    archive.WriteChar(m_curve ? 1 : 0);
    return ok && (!m_curve || archive.WriteObject(m_curve));
}

// Version 1 has no parameter interval: the angles are the parameters.
bool ON_RevSurface::Read(ON_BinaryArchive& archive)
{
    delete m_curve;
    m_curve = nullptr;
    int major = 0, minor = 0, transposed = 0;
    unsigned char has_curve = 0;
    bool ok = archive.Read3dmChunkVersion(major, minor) && (major == 1 || major == 2) &&
              archive.ReadLine(m_axis) && archive.ReadInterval(m_angle);
    // Version 1 files have no m_t, so the angles are used as parameters.
    m_t = m_angle;
    if (ok && major == 2)
        ok = archive.ReadInterval(m_t);
    ok = ok && archive.ReadBoundingBox(m_bbox) && archive.ReadInt(transposed) && archive.ReadChar(has_curve);
    // Any nonzero stored value counts as transposed.
    m_bTransposed = transposed != 0;
    // The curve is read only when its flag is set; a set flag with no curve fails the read.
    return ok && (!has_curve || (archive.ReadNestedObject(m_curve) && m_curve));
}
