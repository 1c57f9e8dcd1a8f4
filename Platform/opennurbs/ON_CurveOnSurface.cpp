/*
 * Implements a curve that lives in a surface's parameter space. Parameter, span and degree queries
 * come from the 2-D curve m_c2. Points come from evaluating m_c2 and then evaluating the surface
 * at the resulting (u, v). The box and the NURBS form come from the 3-D curve m_c3 when there is
 * one. Changes to the parameterisation go to m_c2 first and then to m_c3, so the two share the
 * parameter. The object owns all three parts: copies duplicate them, while assignment, reading and
 * destruction delete them first.
 */
#include "ON_CurveOnSurface.h"

#include "ON_BinaryArchive.h"

#include "ON_NurbsCurve.h"

ON_OBJECT_IMPLEMENT(ON_CurveOnSurface, ON_Curve, "4ED7D4D8-E947-11D3-BFE5-0010830122F0");

ON_CurveOnSurface::ON_CurveOnSurface(ON_Curve* c2, ON_Curve* c3, ON_Surface* s) : m_c2(c2), m_c3(c3), m_s(s)
{
}

ON_CurveOnSurface::ON_CurveOnSurface(const ON_CurveOnSurface& src) : ON_Curve(src)
{
    CopyFrom(src);
}

ON_CurveOnSurface& ON_CurveOnSurface::operator=(const ON_CurveOnSurface& src)
{
    if (this != &src) {
        ON_Curve::operator=(src);
        DeleteParts();
        // Old parts are deleted before CopyFrom overwrites the pointers; the self-check above
        // keeps src's parts alive.
        CopyFrom(src);
    }
    return *this;
}

ON_CurveOnSurface::~ON_CurveOnSurface()
{
    DeleteParts();
}

void ON_CurveOnSurface::CopyFrom(const ON_CurveOnSurface& src)
{
    m_c2 = src.m_c2 ? src.m_c2->Duplicate() : nullptr;
    m_c3 = src.m_c3 ? src.m_c3->Duplicate() : nullptr;
    m_s = src.m_s ? src.m_s->Duplicate() : nullptr;
}

void ON_CurveOnSurface::DeleteParts()
{
    delete m_c2;
    delete m_c3;
    delete m_s;
    m_c2 = m_c3 = nullptr;
    m_s = nullptr;
}

bool ON_CurveOnSurface::IsValid(ON_TextLog* text_log) const
{
    return m_c2 && m_s && m_c2->IsValid(text_log) && m_s->IsValid(text_log) &&
           (!m_c3 || m_c3->IsValid(text_log));
}

int ON_CurveOnSurface::Dimension() const
{
    return m_s ? m_s->Dimension() : 0;
}

bool ON_CurveOnSurface::GetBBox(double* boxmin, double* boxmax, bool bGrowBox) const
{
    if (m_c3)
        return m_c3->GetBBox(boxmin, boxmax, bGrowBox);
    // Without a 3-D curve, the surface's box stands in for the curve's box and may be larger than
    // it.
    return m_s && m_s->GetBBox(boxmin, boxmax, bGrowBox);
}

bool ON_CurveOnSurface::Transform(const ON_Xform& xform)
{
    // The 2-D curve is left untouched because (u, v) coordinates do not move with the surface.
    if (!m_s || !m_s->Transform(xform))
        return false;
    return !m_c3 || m_c3->Transform(xform);
}

ON_Interval ON_CurveOnSurface::Domain() const
{
    return m_c2 ? m_c2->Domain() : ON_Interval();
}

bool ON_CurveOnSurface::SetDomain(double t0, double t1)
{
    if (!m_c2 || !m_c2->SetDomain(t0, t1))
        return false;
    // Both curves get the same domain, so t means the same thing on each of them.
    return !m_c3 || m_c3->SetDomain(t0, t1);
}

int ON_CurveOnSurface::SpanCount() const
{
    return m_c2 ? m_c2->SpanCount() : 0;
}

bool ON_CurveOnSurface::GetSpanVector(double* span_vector) const
{
    return m_c2 && m_c2->GetSpanVector(span_vector);
}

int ON_CurveOnSurface::Degree() const
{
    return m_c2 ? m_c2->Degree() : 0;
}

bool ON_CurveOnSurface::Reverse()
{
    if (!m_c2 || !m_c2->Reverse())
        return false;
    return !m_c3 || m_c3->Reverse();
}

bool ON_CurveOnSurface::Evaluate(double t, int der_count, int v_stride, double* v, int side, int* hint) const
{
    const int dim = Dimension();
    // Only the point and the first derivative are supported, in at most three coordinates, because
    // s holds three rows of 3 values.
    if (!v || !m_c2 || !m_s || der_count < 0 || der_count > 1 || v_stride < dim || dim > 3)
        return false;
    double uv[6] = {0.0, 0.0, 0.0, 0.0, 0.0, 0.0};
    // uv uses stride 3: uv[0..1] holds (u, v) and uv[3..4] holds (u', v').
    if (!m_c2->Evaluate(t, der_count, 3, uv, side, hint))
        return false;
    double s[9];
    // s holds S, S_u and S_v, each at stride 3.
    if (!m_s->Evaluate(uv[0], uv[1], der_count, 3, s, side))
        return false;
    for (int k = 0; k < dim; ++k) {
        v[k] = s[k];
        if (der_count == 1)
            v[v_stride + k] = s[3 + k] * uv[3] + s[6 + k] * uv[4];
    }
    return true;
}

bool ON_CurveOnSurface::Trim(const ON_Interval& domain)
{
    if (!m_c2 || !m_c2->Trim(domain))
        return false;
    return !m_c3 || m_c3->Trim(domain);
}

int ON_CurveOnSurface::GetNurbForm(ON_NurbsCurve& nurbs_curve, double tolerance,
                                   const ON_Interval* subdomain) const
{
    return m_c3 ? m_c3->GetNurbForm(nurbs_curve, tolerance, subdomain) : 0;
}

int ON_CurveOnSurface::HasNurbForm() const
{
    return m_c3 ? m_c3->HasNurbForm() : 0;
}

// No version byte: the 2-D curve, an optional 3-D curve and the surface.
bool ON_CurveOnSurface::Write(ON_BinaryArchive& archive) const
{
    // An int 0 or 1 records whether m_c3 follows, and Read uses it to decide whether to read a 3-D
    // curve.
    return archive.WriteObject(m_c2) && archive.WriteInt(m_c3 ? 1 : 0) &&
           (!m_c3 || archive.WriteObject(m_c3)) && archive.WriteObject(m_s);
}

bool ON_CurveOnSurface::Read(ON_BinaryArchive& archive)
{
    // Old parts are dropped first; if reading fails part-way, the parts read so far stay owned by
    // this object.
    delete m_c2;
    delete m_c3;
    delete m_s;
    m_c2 = m_c3 = nullptr;
    m_s = nullptr;
    int has_c3 = 0;
    return archive.ReadNestedObject(m_c2) && archive.ReadInt(has_c3) &&
           (!has_c3 || archive.ReadNestedObject(m_c3)) && archive.ReadNestedObject(m_s);
}
