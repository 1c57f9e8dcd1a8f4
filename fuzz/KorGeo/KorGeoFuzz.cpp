// Arbitrary bytes as number texts for the parser and the substring copy, as
// meshes (vertex positions and face indices, valid or not) for adding faces,
// combining and splitting into shells, and as NURBS curves for the shape
// tests and the curve and surface builders.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "KorCurve.h"
#include "KorGeoUtils.h"
#include "KorMesh.h"
#include "KorNurbsCurve.h"
#include "KorNurbsSurface.h"

namespace {

void CheckText(const uint8_t* data, size_t size)
{
    // Each byte a character, plus a few wide ones from byte pairs.
    std::wstring text;
    for (size_t i = 0; i < size; ++i)
        text += data[i] == 0xFF && i + 1 < size ? wchar_t(0x2000 + data[++i]) : wchar_t(data[i]);
    if (std::isnan(KorGeoUtils::StringToDouble(text.c_str())))
        std::abort();
    if (size < 2)
        return;
    wchar_t out[KorGeoUtils::SubStringCapacity + 1];
    out[KorGeoUtils::SubStringCapacity] = L'#';
    KorGeoUtils::SubString(text.c_str(), int(int8_t(data[0])) * 3, int(data[1]) * 3, out);
    if (out[KorGeoUtils::SubStringCapacity] != L'#' ||
        std::wcslen(out) >= size_t(KorGeoUtils::SubStringCapacity))
        std::abort();
}

template <class T> T Take(const uint8_t*& data, size_t& size)
{
    T value{};
    if (size >= sizeof value) {
        std::memcpy(&value, data, sizeof value);
        data += sizeof value;
        size -= sizeof value;
    }
    return value;
}

void CheckMeshes(const uint8_t* data, size_t size)
{
    const int vertexCount = Take<uint8_t>(data, size);
    ON_Mesh mesh;
    for (int v = 0; v < vertexCount && size > 0; ++v) {
        // Few distinct coordinates, so positions coincide often.
        const float x = float(Take<int8_t>(data, size) % 4), y = float(Take<int8_t>(data, size) % 4);
        mesh.m_V.Append(ON_3fPoint(x, y, v % 3 == 0 ? -0.0f : 0.0f));
    }
    while (size > 0) {
        ON_MeshFace& face = mesh.m_F.AppendNew();
        for (int& index : face.vi)
            index = Take<int8_t>(data, size);
    }
    if (mesh.m_V.Count() > 0 && (mesh.m_V.Count() % 2) == 0)
        mesh.m_C.Append(ON_Color(1, 2, 3));

    ON_ClassArray<ON_Mesh> shells;
    const int count = KorMesh::ExtractShells(mesh, shells);
    if (count != shells.Count())
        std::abort();
    ON_Mesh combined;
    KorMesh::Combine(shells, combined);
    for (int f = 0; f < combined.m_F.Count(); ++f)
        if (!std::all_of(combined.m_F[f].vi, combined.m_F[f].vi + 4,
                         [&](int v) { return v >= 0 && v < combined.m_V.Count(); }))
            std::abort();

    // The faces again, added by their corners.
    ON_Mesh rebuilt;
    for (int f = 0; f < combined.m_F.Count(); ++f) {
        const ON_MeshFace& face = combined.m_F[f];
        const ON_3dPoint p[4] = {combined.m_V[face.vi[0]], combined.m_V[face.vi[1]], combined.m_V[face.vi[2]],
                                 combined.m_V[face.vi[3]]};
        if (face.IsTriangle())
            KorMesh::AddTriangle(rebuilt, p[0], p[1], p[2]);
        else
            KorMesh::AddQuad(rebuilt, p[0], p[1], p[2], p[3]);
        if (!rebuilt.m_F[f].IsValid(rebuilt.m_V.Count()))
            std::abort();
    }
}

// A NURBS curve of bytes (knots and control points as they come, so often
// invalid) for the shape tests, and its points for building curves and
// surfaces.
void CheckCurves(const uint8_t* data, size_t size)
{
    const int order = 2 + Take<uint8_t>(data, size) % 4;
    const int count = order + Take<uint8_t>(data, size) % 12;
    const bool rational = size > 0 && (data[0] & 1);
    ON_NurbsCurve curve(3, rational, order, count);
    for (int k = 0; k < curve.KnotCount(); ++k)
        curve.SetKnot(k, k + Take<int8_t>(data, size) / 64.0);
    ON_3dPointArray points;
    for (int i = 0; i < count; ++i) {
        const double w = rational ? 1.0 + Take<int8_t>(data, size) / 32.0 : 1.0;
        const ON_3dPoint p(Take<int8_t>(data, size), Take<int8_t>(data, size), Take<int8_t>(data, size) % 2);
        curve.SetCV(i, ON_4dPoint(p.x * w, p.y * w, p.z * w, w));
        points.Append(p);
    }
    ON_Line line;
    ON_Circle circle;
    ON_Arc arc;
    ON_Polyline polyline;
    KorCurve::IsLine(curve, line);
    KorCurve::IsCircle(curve, circle);
    if (KorCurve::IsArc(curve, arc) && !arc.IsValid())
        std::abort();
    KorCurve::IsPolyline(curve, polyline);

    ON_NurbsCurve through;
    if (KorNurbsCurve::Create(through, points, 3, 1, 3) && !through.IsValid())
        std::abort();
    ON_NurbsSurface surface;
    ON_Mesh mesh;
    const int countU = 1 + count / 3;
    if (KorNurbsSurface::Create(surface, countU, count / countU, points, 3, 1, 2, 2) &&
        KorNurbsSurface::GetMesh(surface, 3, 2, mesh) && !mesh.IsValid())
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    switch (data[0] % 3) {
    case 0:
        CheckMeshes(data + 1, size - 1);
        break;
    case 1:
        CheckText(data + 1, size - 1);
        break;
    default:
        CheckCurves(data + 1, size - 1);
        break;
    }
    return 0;
}
