#include "KorGridlet.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Utf8.h"
#include "VtkDataEncoder.h"
#include "VtkFile.h"
#include "VtkRunWriter.h"

CString KorGridlet::m_error;

namespace {

// Legacy VTK counts and indices are 32-bit signed integers.
constexpr uint64_t kMaxCount = INT32_MAX;

struct Totals
{
    uint64_t points = 0;
    uint64_t faces = 0;
    uint64_t cellValues = 0; // POLYGONS size: one count plus the corners per face
    // The points and faces before each mesh, and after the last.
    std::vector<int64_t> firstPoints{0};
    std::vector<int64_t> firstFaces{0};
    std::vector<VtkDataEncoder::Rgb> colours; // each mesh's
};

// The most meshes checked together on one thread; fewer when there are few
// meshes, so that each thread has some of them.
constexpr size_t kCheckRun = 1024;
constexpr size_t kCheckRunsAtLeast = 64;

// What checking a mesh found: why it cannot be written (nullptr when it
// can); else its size, quads and colour, so that the totals need not go
// back to the meshes. Left unset until a check fills it in.
struct MeshCheck
{
    const wchar_t* fault;
    int32_t points;
    int32_t faces;
    uint64_t quads;
    VtkDataEncoder::Rgb rgb;
};

MeshCheck Fault(const wchar_t* why)
{
    MeshCheck check{};
    check.fault = why;
    return check;
}

// A mesh shows its single vertex colour; one without exactly one is white.
MeshCheck Check(const ON_Mesh& mesh)
{
    const int vertexCount = mesh.m_V.Count();
    MeshCheck check{};
    for (const ON_MeshFace *f = mesh.m_F.Array(), *end = f + mesh.m_F.Count(); f < end; ++f) {
        if (!f->IndicesInRange(vertexCount))
            return Fault(L"a face refers to a vertex it does not have");
        check.quads += f->IsQuad();
    }
    for (const ON_3fPoint *p = mesh.m_V.Array(), *end = p + vertexCount; p < end; ++p) {
        if (!std::isfinite(p->x) || !std::isfinite(p->y) || !std::isfinite(p->z))
            return Fault(L"a vertex coordinate is not a finite number");
    }
    check.points = vertexCount;
    check.faces = mesh.m_F.Count();
    check.rgb = {255, 255, 255};
    if (mesh.m_C.Count() == 1) {
        const ON_Color& colour = mesh.m_C[0];
        check.rgb = {uint8_t(colour.Red()), uint8_t(colour.Green()), uint8_t(colour.Blue())};
    }
    return check;
}

void AddToTotals(const MeshCheck& check, Totals& totals)
{
    const auto faces = uint64_t(check.faces);
    totals.points += uint64_t(check.points);
    totals.faces += faces;
    totals.cellValues += 4 * faces + check.quads;
    totals.firstPoints.push_back(int64_t(totals.points));
    totals.firstFaces.push_back(int64_t(totals.faces));
    totals.colours.push_back(check.rgb);
}

void WriteDataSet(const ON_ClassArray<ON_Mesh>& meshes, const Totals& totals, bool binary, VtkFile& file)
{
    VtkDataEncoder encode(file, binary);
    file.Put("# vtk DataFile Version 3.0\nMeshes written by Gridlet\n");
    file.Put(binary ? "BINARY\n" : "ASCII\n");
    file.Put("DATASET POLYDATA\nPOINTS " + std::to_string(totals.points) + " float\n");
    encode.Points(meshes, totals.firstPoints);
    encode.EndBlock();

    file.Put("POLYGONS " + std::to_string(totals.faces) + " " + std::to_string(totals.cellValues) + "\n");
    encode.Polygons(meshes, totals.firstPoints, totals.firstFaces);
    encode.EndBlock();
    if (totals.faces == 0)
        return;

    file.Put("CELL_DATA " + std::to_string(totals.faces) + "\nCOLOR_SCALARS Colors 3\n");
    encode.Colours(totals.colours, totals.firstFaces);
    encode.EndBlock();

    // A field array, because legacy readers take only the first scalars of a section.
    file.Put("FIELD FieldData 1\nMeshIndex 1 " + std::to_string(totals.faces) + " int\n");
    encode.MeshIndices(totals.firstFaces);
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
    totals.firstPoints.reserve(size_t(meshes.Count()) + 1);
    totals.firstFaces.reserve(size_t(meshes.Count()) + 1);
    totals.colours.reserve(size_t(meshes.Count()));
    // The meshes are checked on several threads (which also make the
    // checks' pages); the first at fault is named.
    const auto count = size_t(meshes.Count());
    const auto checks = std::make_unique_for_overwrite<MeshCheck[]>(count);
    const size_t perRun = std::clamp<size_t>(count / kCheckRunsAtLeast, 1, kCheckRun);
    VtkRunWriter::ForEach((count + perRun - 1) / perRun, [&](size_t run) {
        for (size_t m = run * perRun; m < std::min(count, (run + 1) * perRun); ++m)
            checks[m] = Check(meshes[m]);
    });
    for (size_t m = 0; m < count; ++m) {
        if (const wchar_t* fault = checks[m].fault) {
            error.Format(L"Mesh %d has invalid geometry: %s", int(m), fault);
            SetError(error);
            return 0;
        }
        AddToTotals(checks[m], totals);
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
