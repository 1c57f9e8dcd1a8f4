// Arbitrary bytes as number texts for the parser and the substring copy, and
// as meshes (vertex positions and face indices, valid or not) for adding
// faces, combining and splitting into shells.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "KorGeoUtils.h"
#include "KorMesh.h"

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

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    if (data[0] & 1)
        CheckText(data + 1, size - 1);
    else
        CheckMeshes(data + 1, size - 1);
    return 0;
}
