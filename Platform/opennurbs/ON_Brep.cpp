#include "ON_Brep.h"

#include "ON_Curve.h"
#include "ON_TextLog.h"

ON_OBJECT_IMPLEMENT(ON_Brep, ON_Geometry, "60B5DBC5-E660-11D3-BFE4-0010830122F0");

namespace {

bool InRange(int i, int count)
{
    return i >= 0 && i < count;
}

bool Fault(ON_TextLog* text_log, const char* what, int index)
{
    if (text_log)
        text_log->Print("ON_Brep: %s %d is not valid.\n", what, index);
    return false;
}

} // namespace

bool ON_Brep::IsValid(ON_TextLog* text_log) const
{
    if (m_F.Count() < 1)
        return Fault(text_log, "face count", 0);
    for (int i = 0; i < m_V.Count(); ++i) {
        if (!m_V[i].IsValid())
            return Fault(text_log, "vertex", i);
    }
    for (int i = 0; i < m_E.Count(); ++i) {
        const ON_BrepEdge& e = m_E[i];
        if (!e.IsValid() || !InRange(e.m_c3i, m_C3.Count()) || !m_C3[e.m_c3i] ||
            !InRange(e.m_vi[0], m_V.Count()) || !InRange(e.m_vi[1], m_V.Count()))
            return Fault(text_log, "edge", i);
    }
    for (int i = 0; i < m_T.Count(); ++i) {
        const ON_BrepTrim& t = m_T[i];
        if (!t.IsValid() || !InRange(t.m_c2i, m_C2.Count()) || !m_C2[t.m_c2i] ||
            !InRange(t.m_li, m_L.Count()) || (t.m_ei >= 0 && !InRange(t.m_ei, m_E.Count())) ||
            !InRange(t.m_vi[0], m_V.Count()) || !InRange(t.m_vi[1], m_V.Count()))
            return Fault(text_log, "trim", i);
    }
    for (int i = 0; i < m_L.Count(); ++i) {
        const ON_BrepLoop& l = m_L[i];
        if (!l.IsValid() || !InRange(l.m_fi, m_F.Count()))
            return Fault(text_log, "loop", i);
        for (int k = 0; k < l.m_ti.Count(); ++k) {
            if (!InRange(l.m_ti[k], m_T.Count()))
                return Fault(text_log, "loop", i);
        }
    }
    for (int i = 0; i < m_F.Count(); ++i) {
        const ON_BrepFace& f = m_F[i];
        if (!f.IsValid() || !InRange(f.m_si, m_S.Count()) || !m_S[f.m_si])
            return Fault(text_log, "face", i);
        for (int k = 0; k < f.m_li.Count(); ++k) {
            if (!InRange(f.m_li[k], m_L.Count()))
                return Fault(text_log, "face", i);
        }
    }
    return true;
}

bool ON_Brep::GetBBox(double* boxmin, double* boxmax, bool bGrowBox) const
{
    bool rc = false;
    for (int i = 0; i < m_V.Count(); ++i)
        rc = m_V[i].GetBBox(boxmin, boxmax, bGrowBox || rc) || rc;
    for (int i = 0; i < m_F.Count(); ++i) {
        const int si = m_F[i].m_si;
        if (InRange(si, m_S.Count()) && m_S[si])
            rc = m_S[si]->GetBBox(boxmin, boxmax, bGrowBox || rc) || rc;
    }
    return rc;
}

bool ON_Brep::Transform(const ON_Xform& xform)
{
    bool rc = true;
    for (int i = 0; i < m_C3.Count(); ++i)
        rc = (!m_C3[i] || m_C3[i]->Transform(xform)) && rc;
    for (int i = 0; i < m_S.Count(); ++i)
        rc = (!m_S[i] || m_S[i]->Transform(xform)) && rc;
    for (int i = 0; i < m_V.Count(); ++i)
        m_V[i].Transform(xform);
    for (int i = 0; i < m_F.Count(); ++i) {
        for (ON_Mesh* mesh : {m_F[i].m_render_mesh, m_F[i].m_analysis_mesh}) {
            if (mesh)
                rc = mesh->Transform(xform) && rc;
        }
    }
    m_bbox.Destroy();
    return rc;
}

void ON_Brep::Destroy()
{
    m_C2.Destroy();
    m_C3.Destroy();
    m_S.Destroy();
    m_V.Destroy();
    m_E.Destroy();
    m_T.Destroy();
    m_L.Destroy();
    m_F.Destroy();
    m_bbox.Destroy();
    m_is_solid = solid_unknown;
}
