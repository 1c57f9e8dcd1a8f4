#include "KorGridlet.h"

#include <cmath>
#include <cstdint>
#include <string>

#include "Utf8.h"
#include "VtkDataEncoder.h"
#include "VtkFile.h"

CString KorGridlet::m_error;

namespace {

// Legacy VTK counts and indices are 32-bit signed integers.
constexpr uint64_t kMaxCount = INT32_MAX;

struct Totals
{
    uint64_t points = 0;
    uint64_t faces = 0;
    uint64_t cellValues = 0; // POLYGONS size: one count plus the corners per face
};

// Why the mesh cannot be written, or nullptr when it can.
const wchar_t* GeometryFault(const ON_Mesh& mesh)
{
    const int vertexCount = mesh.m_V.Count();
    for (int i = 0; i < mesh.m_F.Count(); ++i) {
        for (int index : mesh.m_F[i].vi) {
            if (index < 0 || index >= vertexCount)
                return L"a face refers to a vertex it does not have";
        }
    }
    for (int i = 0; i < vertexCount; ++i) {
        const ON_3fPoint& p = mesh.m_V[i];
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z))
            return L"a vertex coordinate is not a finite number";
    }
    return nullptr;
}

void AddToTotals(const ON_Mesh& mesh, Totals& totals)
{
    totals.points += uint64_t(mesh.m_V.Count());
    totals.faces += uint64_t(mesh.m_F.Count());
    for (int i = 0; i < mesh.m_F.Count(); ++i)
        totals.cellValues += mesh.m_F[i].IsTriangle() ? 4 : 5;
}

// A mesh shows its single vertex colour; one without exactly one is white.
void MeshColour(const ON_Mesh& mesh, uint8_t rgb[3])
{
    if (mesh.m_C.Count() != 1) {
        rgb[0] = rgb[1] = rgb[2] = 255;
        return;
    }
    const ON_Color& colour = mesh.m_C[0];
    rgb[0] = uint8_t(colour.Red());
    rgb[1] = uint8_t(colour.Green());
    rgb[2] = uint8_t(colour.Blue());
}

// Runs write for each mesh with its index, stopping once the file has failed.
template <class Write> void EachMesh(const ON_ClassArray<ON_Mesh>& meshes, const VtkFile& file, Write write)
{
    for (int m = 0; m < meshes.Count() && !file.Failed(); ++m)
        write(meshes[m], m);
}

void WriteDataSet(const ON_ClassArray<ON_Mesh>& meshes, const Totals& totals, bool binary, VtkFile& file)
{
    VtkDataEncoder encode(file, binary);
    file.Put("# vtk DataFile Version 3.0\nMeshes written by Gridlet\n");
    file.Put(binary ? "BINARY\n" : "ASCII\n");
    file.Put("DATASET POLYDATA\nPOINTS " + std::to_string(totals.points) + " float\n");
    EachMesh(meshes, file, [&](const ON_Mesh& mesh, int) { encode.Points(mesh); });
    encode.EndBlock();

    file.Put("POLYGONS " + std::to_string(totals.faces) + " " + std::to_string(totals.cellValues) + "\n");
    int32_t firstPoint = 0;
    EachMesh(meshes, file, [&](const ON_Mesh& mesh, int) {
        encode.Polygons(mesh, firstPoint);
        firstPoint += mesh.m_V.Count();
    });
    encode.EndBlock();
    if (totals.faces == 0)
        return;

    file.Put("CELL_DATA " + std::to_string(totals.faces) + "\nCOLOR_SCALARS Colors 3\n");
    EachMesh(meshes, file, [&](const ON_Mesh& mesh, int) {
        uint8_t rgb[3];
        MeshColour(mesh, rgb);
        encode.Colours(rgb, mesh.m_F.Count());
    });
    encode.EndBlock();

    // A field array, because legacy readers take only the first scalars of a section.
    file.Put("FIELD FieldData 1\nMeshIndex 1 " + std::to_string(totals.faces) + " int\n");
    EachMesh(meshes, file, [&](const ON_Mesh& mesh, int m) { encode.Repeat(m, mesh.m_F.Count()); });
    encode.EndBlock();
}

} // namespace

int KorGridlet::MeshToVTK(const ON_ClassArray<ON_Mesh>& meshes, CString path, int fileType, int)
{
    CString error;
    if (fileType != 0 && fileType != 1) {
        error.Format(L"Invalid VTK file type %d: 0 is ASCII, 1 is binary", fileType);
        SetError(error);
        return 0;
    }
    Totals totals;
    for (int m = 0; m < meshes.Count(); ++m) {
        if (const wchar_t* fault = GeometryFault(meshes[m])) {
            error.Format(L"Mesh %d has invalid geometry: %s", m, fault);
            SetError(error);
            return 0;
        }
        AddToTotals(meshes[m], totals);
    }
    if (totals.points > kMaxCount || totals.cellValues > kMaxCount) {
        SetError(L"Too many points or faces for a legacy VTK file");
        return 0;
    }

    VtkFile file(Utf8::Encode(std::wstring_view(path.GetString(), size_t(path.GetLength()))));
    if (file.Open()) {
        WriteDataSet(meshes, totals, fileType == 1, file);
        if (file.Commit())
            return 1;
    }
    error.Format(L"Unable to write to VTK file \"%s\": %S", path.GetString(), file.ErrorText().c_str());
    SetError(error);
    return 0;
}

CString KorGridlet::GetError()
{
    return m_error;
}

void KorGridlet::SetError(const CString& error)
{
    m_error = error;
}
