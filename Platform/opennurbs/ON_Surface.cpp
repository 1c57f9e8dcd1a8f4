#include "ON_Surface.h"

#include "ON_Brep.h"
#include "ON_LineCurve.h"
#include "ON_NurbsCurve.h"
#include "ON_NurbsSurface.h"

#include <algorithm>
#include <cmath>
#include <memory>

ON_OBJECT_IMPLEMENT(ON_Surface, ON_Geometry, "4ED7D4E1-E947-11D3-BFE5-0010830122F0");

ON_3dPoint ON_Surface::PointAt(double s, double t) const
{
    double v[3] = {0.0, 0.0, 0.0};
    if (Dimension() > 3 || !Evaluate(s, t, 0, 3, v))
        return ON_3dPoint::UnsetPoint;
    return ON_3dPoint(v);
}

ON_3dVector ON_Surface::NormalAt(double s, double t) const
{
    double v[9] = {0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0};
    if (Dimension() > 3 || !Evaluate(s, t, 1, 3, v))
        return ON_3dVector::ZeroVector;
    ON_3dVector n = ON_CrossProduct(ON_3dVector(v + 3), ON_3dVector(v + 6));
    if (!n.Unitize())
        return ON_3dVector::ZeroVector;
    return n;
}

namespace {

// Equal up to rounding: an absolute floor near zero, relative above it.
bool Coincident(double a, double b)
{
    return std::fabs(a - b) <= ON_ZERO_TOLERANCE + ON_SQRT_EPSILON * (std::fabs(a) + std::fabs(b));
}

bool Coincident(const ON_3dPoint& a, const ON_3dPoint& b)
{
    return Coincident(a.x, b.x) && Coincident(a.y, b.y) && Coincident(a.z, b.z);
}

ON_3dPoint CVPoint(const ON_NurbsCurve& curve, int i)
{
    ON_3dPoint p;
    curve.GetCV(i, p);
    return p;
}

// Every CV at one place: the side of the surface collapses to a point.
bool IsPoint(const ON_NurbsCurve& curve)
{
    const ON_3dPoint first = CVPoint(curve, 0);
    for (int i = 1; i < curve.m_cv_count; ++i) {
        if (!Coincident(first, CVPoint(curve, i)))
            return false;
    }
    return true;
}

// Opposite sides of one surface share order and knots; they are one curve
// when their CVs and weights agree.
bool SameCurve(const ON_NurbsCurve& a, const ON_NurbsCurve& b)
{
    if (a.m_cv_count != b.m_cv_count)
        return false;
    for (int i = 0; i < a.m_cv_count; ++i) {
        if (!Coincident(CVPoint(a, i), CVPoint(b, i)) || !Coincident(a.Weight(i), b.Weight(i)))
            return false;
    }
    return true;
}

// The sides of the domain rectangle in loop order, side k running from
// corner k to corner k + 1 (corners counter-clockwise from (s0, t0)).
constexpr ON_Surface::ISO kSideIso[4] = {ON_Surface::S_iso, ON_Surface::E_iso, ON_Surface::N_iso,
                                         ON_Surface::W_iso};

// The four sides of a face over the whole domain (corners counter-clockwise
// from (s0, t0)): south and north run with s, east and west with t; north
// and west thus run against their trims.
struct DomainSides
{
    std::unique_ptr<ON_NurbsCurve> curve[4];
    bool singular[4]; // a side that is one point
    bool seam[4];     // side k + 2 is the seam twin of side k
};

// The side curves of form's domain s x t; false when one cannot be made.
bool ReadSides(const ON_NurbsSurface& form, const ON_Interval& s, const ON_Interval& t, DomainSides& sides)
{
    sides.curve[0].reset(form.IsoCurve(0, t[0]));
    sides.curve[1].reset(form.IsoCurve(1, s[1]));
    sides.curve[2].reset(form.IsoCurve(0, t[1]));
    sides.curve[3].reset(form.IsoCurve(1, s[0]));
    for (int k = 0; k < 4; ++k) {
        if (!sides.curve[k])
            return false;
        sides.singular[k] = IsPoint(*sides.curve[k]);
    }
    // Side k + 2 is the seam twin of side k when the surface closes across them.
    for (int k = 0; k < 2; ++k)
        sides.seam[k] = sides.seam[k + 2] =
            !sides.singular[k] && !sides.singular[k + 2] && SameCurve(*sides.curve[k], *sides.curve[k + 2]);
    return true;
}

// Adds a vertex per distinct corner point and gives each corner its vertex:
// the ends of a singular side are one point, and across a seam corner k is
// one with k + 3 and k + 1 with k + 2.
void AddCornerVertices(const ON_NurbsSurface& form, const ON_3dPoint (&corner)[4], const DomainSides& sides,
                       ON_Brep& brep, int (&vertex)[4])
{
    int root[4] = {0, 1, 2, 3};
    const auto find = [&root](int i) {
        while (root[i] != i)
            i = root[i];
        return i;
    };
    const auto join = [&](int a, int b) { root[find(a % 4)] = find(b % 4); };
    for (int k = 0; k < 4; ++k) {
        if (sides.singular[k])
            join(k, k + 1);
    }
    for (int k = 0; k < 2; ++k) {
        if (sides.seam[k]) {
            join(k, k + 3);
            join(k + 1, k + 2);
        }
    }
    int vertex_of_root[4] = {-1, -1, -1, -1};
    for (int k = 0; k < 4; ++k) {
        int& vi = vertex_of_root[find(k)];
        if (vi < 0) {
            vi = brep.m_V.Count();
            brep.m_V.AppendNew() = ON_BrepVertex(vi, form.PointAt(corner[k].x, corner[k].y));
            brep.m_V[vi].m_tolerance = 0.0;
        }
        vertex[k] = vi;
    }
}

// Adds the loop's four trims (straight in parameter space) and the edges of
// the sides that are not singular, a seam's two trims sharing one edge.
void AddTrimsAndEdges(const ON_3dPoint (&corner)[4], DomainSides& sides, const int (&vertex)[4],
                      ON_BrepLoop& loop, ON_Brep& brep)
{
    int edge_of_side[4] = {-1, -1, -1, -1};
    for (int k = 0; k < 4; ++k) {
        const int next = (k + 1) % 4;
        auto* c2 = new ON_LineCurve(corner[k], corner[next]);
        c2->ChangeDimension(2);
        brep.m_C2.Append(c2);
        ON_BrepTrim& trim = brep.m_T.AppendNew();
        trim.m_trim_index = trim.m_c2i = k;
        trim.m_real_curve_domain = trim.m_this_domain = c2->Domain();
        trim.m_vi[0] = vertex[k];
        trim.m_vi[1] = vertex[next];
        trim.m_li = 0;
        trim.m_iso = kSideIso[k];
        trim.m_tolerance[0] = trim.m_tolerance[1] = 0.0;
        trim.m_pbox.Set(corner[k], false);
        trim.m_pbox.Set(corner[next], true);
        loop.m_ti.Append(k);
        loop.m_pbox.Set(corner[k], k > 0);
        if (sides.singular[k]) {
            trim.m_type = ON_BrepTrim::singular;
            continue;
        }
        trim.m_type = sides.seam[k] ? ON_BrepTrim::seam : ON_BrepTrim::boundary;
        trim.m_bRev3d = k >= 2;
        if (sides.seam[k] && k >= 2) {
            trim.m_ei = edge_of_side[k - 2];
        } else {
            trim.m_ei = brep.m_E.Count();
            ON_BrepEdge& edge = brep.m_E.AppendNew();
            edge.m_edge_index = edge.m_c3i = brep.m_C3.Count();
            edge.m_real_curve_domain = edge.m_this_domain = sides.curve[k]->Domain();
            edge.m_vi[0] = vertex[k >= 2 ? next : k];
            edge.m_vi[1] = vertex[k >= 2 ? k : next];
            edge.m_tolerance = 0.0;
            brep.m_C3.Append(sides.curve[k].release());
            brep.m_V[edge.m_vi[0]].m_ei.Append(trim.m_ei);
            brep.m_V[edge.m_vi[1]].m_ei.Append(trim.m_ei);
        }
        edge_of_side[k] = trim.m_ei;
        brep.m_E[trim.m_ei].m_ti.Append(k);
    }
}

// Where a side only nearly closes or collapses, the vertex and edge
// tolerances cover the gap between a vertex and its edge ends.
void CoverEdgeGaps(ON_Brep& brep)
{
    for (int ei = 0; ei < brep.m_E.Count(); ++ei) {
        ON_BrepEdge& edge = brep.m_E[ei];
        const ON_Curve& curve = *brep.m_C3[edge.m_c3i];
        for (int end = 0; end < 2; ++end) {
            ON_BrepVertex& v = brep.m_V[edge.m_vi[end]];
            const double gap = v.point.DistanceTo(end == 0 ? curve.PointAtStart() : curve.PointAtEnd());
            v.m_tolerance = std::max(v.m_tolerance, gap);
            edge.m_tolerance = std::max(edge.m_tolerance, gap);
        }
    }
}

// Fills the empty brep with one face over the whole of surface, whose exact
// NURBS form is given.
bool AddWholeFace(const ON_Surface& surface, const ON_NurbsSurface& form, ON_Brep& brep)
{
    const ON_Interval s = form.Domain(0), t = form.Domain(1);
    // Corners in parameter space (z = 0), as the 2-D trims take them.
    const ON_3dPoint corner[4] = {{s[0], t[0], 0.0}, {s[1], t[0], 0.0}, {s[1], t[1], 0.0}, {s[0], t[1], 0.0}};
    DomainSides sides;
    if (!ReadSides(form, s, t, sides))
        return false;
    int vertex[4];
    AddCornerVertices(form, corner, sides, brep, vertex);

    brep.m_S.Append(ON_Surface::Cast(surface.Duplicate()));
    ON_BrepFace& face = brep.m_F.AppendNew();
    face.m_face_index = face.m_si = 0;
    face.m_li.Append(0);
    ON_BrepLoop& loop = brep.m_L.AppendNew();
    loop.m_loop_index = loop.m_fi = 0;
    loop.m_type = ON_BrepLoop::outer;
    AddTrimsAndEdges(corner, sides, vertex, loop, brep);
    CoverEdgeGaps(brep);
    return true;
}

} // namespace

ON_Brep* ON_Surface::BrepForm(ON_Brep* brep) const
{
    if (brep)
        brep->Destroy();
    ON_NurbsSurface converted;
    const ON_NurbsSurface* form = ON_NurbsSurface::Cast(this);
    if (!form && GetNurbForm(converted))
        form = &converted;
    if (!form || form->Dimension() != 3)
        return nullptr;
    std::unique_ptr<ON_Brep> made;
    if (!brep) {
        made = std::make_unique<ON_Brep>();
        brep = made.get();
    }
    if (!AddWholeFace(*this, *form, *brep)) {
        brep->Destroy();
        return nullptr;
    }
    made.release();
    return brep;
}
