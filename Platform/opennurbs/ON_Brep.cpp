#include "ON_Brep.h"

#include "ON_BinaryArchive.h"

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

namespace {

namespace tc = ON_3dmTypecode;

// Curve and surface lists: a chunk with a version byte, the count, then per
// element a presence flag and its class wrapper.
template <class Array> bool WriteGeometryArray(ON_BinaryArchive& archive, const Array& a)
{
    bool ok = archive.BeginWrite3dmChunk(tc::anonymous_chunk) && archive.Write3dmChunkVersion(1, 0) &&
              archive.WriteInt(a.Count());
    for (int i = 0; ok && i < a.Count(); ++i)
        ok = archive.WriteInt(a[i] ? 1 : 0) && (!a[i] || archive.WriteObject(a[i]));
    return archive.EndWrite3dmChunk() && ok;
}

template <class Element, class Array> bool ReadGeometryArray(ON_BinaryArchive& archive, Array& a)
{
    unsigned int typecode = 0;
    int64_t length = 0;
    if (!archive.BeginRead3dmChunk(typecode, length))
        return false;
    int major = 0, minor = 0, count = 0;
    bool ok = typecode == tc::anonymous_chunk && archive.Read3dmChunkVersion(major, minor) && major == 1 &&
              archive.ReadCount(count, 4);
    for (int i = 0; ok && i < count; ++i) {
        int present = 0;
        Element* element = nullptr;
        ok = archive.ReadInt(present) && (!present || archive.ReadNestedObject(element));
        a.Append(element);
    }
    return archive.EndRead3dmChunk() && ok;
}

template <class T> bool WriteComponents(ON_BinaryArchive& archive, const ON_ObjectArray<T>& a, int minor)
{
    bool ok = archive.BeginWrite3dmChunk(tc::anonymous_chunk) && archive.Write3dmChunkVersion(1, minor) &&
              archive.WriteInt(a.Count());
    for (int i = 0; ok && i < a.Count(); ++i)
        ok = a[i].Write(archive);
    return archive.EndWrite3dmChunk() && ok;
}

// Opens a component list; the caller reads count elements and closes the chunk.
bool BeginComponents(ON_BinaryArchive& archive, int& minor, int& count)
{
    unsigned int typecode = 0;
    int64_t length = 0;
    int major = 0;
    if (!archive.BeginRead3dmChunk(typecode, length))
        return false;
    if (typecode == tc::anonymous_chunk && archive.Read3dmChunkVersion(major, minor) && major == 1 &&
        archive.ReadCount(count, 4))
        return true;
    archive.EndRead3dmChunk();
    return false;
}

template <class T> bool ReadComponents(ON_BinaryArchive& archive, ON_ObjectArray<T>& a)
{
    int minor = 0, count = 0;
    if (!BeginComponents(archive, minor, count))
        return false;
    a.Reserve(size_t(count));
    bool ok = true;
    for (int i = 0; ok && i < count; ++i)
        ok = a.AppendNew().Read(archive);
    return archive.EndRead3dmChunk() && ok;
}

} // namespace

// Version 3.2; cached render and analysis meshes are not written.
bool ON_Brep::Write(ON_BinaryArchive& archive) const
{
    bool ok = archive.Write3dmChunkVersion(3, 2) && WriteGeometryArray(archive, m_C2) &&
              WriteGeometryArray(archive, m_C3) && WriteGeometryArray(archive, m_S) &&
              WriteComponents(archive, m_V, 0) && WriteComponents(archive, m_E, 0) &&
              WriteComponents(archive, m_T, 0) && WriteComponents(archive, m_L, 0);
    // Faces 1.1: their ids follow the faces.
    ok = ok && archive.BeginWrite3dmChunk(tc::anonymous_chunk) && archive.Write3dmChunkVersion(1, 1) &&
         archive.WriteInt(m_F.Count());
    for (int i = 0; ok && i < m_F.Count(); ++i)
        ok = m_F[i].Write(archive);
    for (int i = 0; ok && i < m_F.Count(); ++i)
        ok = archive.WriteUuid(m_F[i].m_face_uuid);
    ok = archive.EndWrite3dmChunk() && ok;
    const ON_BoundingBox box = BoundingBox();
    ok = ok && archive.WritePoint(box.m_min) && archive.WritePoint(box.m_max);
    for (int pass = 0; ok && pass < 2; ++pass) {
        ok = archive.BeginWrite3dmChunk(tc::anonymous_chunk);
        for (int i = 0; ok && i < m_F.Count(); ++i)
            ok = archive.WriteChar(0);
        ok = archive.EndWrite3dmChunk() && ok;
    }
    return ok && archive.WriteInt(int(m_is_solid));
}

bool ON_Brep::Read(ON_BinaryArchive& archive)
{
    Destroy();
    int major = 0, minor = 0;
    // Major version 2 is the legacy trimmed-surface layout, not read here.
    if (!archive.Read3dmChunkVersion(major, minor) || major != 3)
        return false;
    bool ok = ReadGeometryArray<ON_Curve>(archive, m_C2) && ReadGeometryArray<ON_Curve>(archive, m_C3) &&
              ReadGeometryArray<ON_Surface>(archive, m_S) && ReadComponents(archive, m_V) &&
              ReadComponents(archive, m_E) && ReadComponents(archive, m_T) && ReadComponents(archive, m_L);
    int face_minor = 0, face_count = 0;
    ok = ok && BeginComponents(archive, face_minor, face_count);
    if (!ok)
        return false;
    m_F.Reserve(size_t(face_count));
    for (int i = 0; ok && i < face_count; ++i)
        ok = m_F.AppendNew().Read(archive);
    for (int i = 0; ok && face_minor >= 1 && i < face_count; ++i)
        ok = archive.ReadUuid(m_F[i].m_face_uuid);
    ok = archive.EndRead3dmChunk() && ok;
    ok = ok && archive.ReadPoint(m_bbox.m_min) && archive.ReadPoint(m_bbox.m_max);
    // Cached render and analysis meshes, one optional mesh per face.
    for (int pass = 0; ok && minor >= 1 && pass < 2; ++pass) {
        unsigned int typecode = 0;
        int64_t length = 0;
        if (!archive.BeginRead3dmChunk(typecode, length))
            return false;
        ok = typecode == tc::anonymous_chunk;
        for (int i = 0; ok && i < face_count; ++i) {
            unsigned char present = 0;
            ON_Mesh*& mesh = pass == 0 ? m_F[i].m_render_mesh : m_F[i].m_analysis_mesh;
            ok = archive.ReadChar(present) && (!present || archive.ReadNestedObject(mesh));
        }
        ok = archive.EndRead3dmChunk() && ok;
    }
    int solid = 0;
    if (ok && minor >= 2) {
        ok = archive.ReadInt(solid);
        m_is_solid = solid >= 0 && solid <= not_solid ? SOLID(solid) : solid_unknown;
    }
    return ok;
}
