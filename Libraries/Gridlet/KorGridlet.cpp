#include "KorGridlet.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "Utf8.h"
#include "VtkBlockPipeline.h"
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

// Where a mesh's data starts in the sections, and its colour: what encoding
// a block of a section needs to find its meshes.
struct MeshEntry
{
    uint64_t firstPoint;
    uint64_t firstFace;
    uint8_t rgb[3];
};

// Elements (points or faces) per block of a section: enough work for a
// thread, while the few blocks held at a time stay small.
constexpr uint64_t kBlockElements = 32768;

// The mesh's entry at the current totals. A mesh shows its single vertex
// colour; one without exactly one is white.
MeshEntry EntryOf(const ON_Mesh& mesh, const Totals& totals)
{
    MeshEntry entry{totals.points, totals.faces, {255, 255, 255}};
    if (mesh.m_C.Count() == 1) {
        const ON_Color& colour = mesh.m_C[0];
        entry.rgb[0] = uint8_t(colour.Red());
        entry.rgb[1] = uint8_t(colour.Green());
        entry.rgb[2] = uint8_t(colour.Blue());
    }
    return entry;
}

// Adds the mesh to the totals; why it cannot be written, or nullptr when it can.
const wchar_t* AddToTotals(const ON_Mesh& mesh, Totals& totals)
{
    const int vertexCount = mesh.m_V.Count();
    uint64_t quads = 0;
    for (const ON_MeshFace *f = mesh.m_F.Array(), *end = f + mesh.m_F.Count(); f < end; ++f) {
        if (!f->IndicesInRange(vertexCount))
            return L"a face refers to a vertex it does not have";
        quads += f->IsQuad();
    }
    for (const ON_3fPoint *p = mesh.m_V.Array(), *end = p + vertexCount; p < end; ++p) {
        if (!std::isfinite(p->x) || !std::isfinite(p->y) || !std::isfinite(p->z))
            return L"a vertex coordinate is not a finite number";
    }
    const auto faces = uint64_t(mesh.m_F.Count());
    totals.points += uint64_t(vertexCount);
    totals.faces += faces;
    totals.cellValues += 4 * faces + quads;
    return nullptr;
}

// Writes the data of a section of `total` elements, mesh m holding those
// from first(entries[m]) up to the next mesh's first, in blocks of
// kBlockElements encoded on worker threads; encode(m, begin, end, block)
// encodes elements begin to end - 1 of mesh m, counted within the mesh.
template <class First, class Encode>
void WriteSection(VtkFile& file, const std::vector<MeshEntry>& entries, uint64_t total, First first,
                  Encode encode)
{
    if (file.Failed())
        return;
    const auto byFirst = [&first](uint64_t element, const MeshEntry& entry) {
        return element < first(entry);
    };
    const auto limit = [&](size_t m) { return m + 1 < entries.size() ? first(entries[m + 1]) : total; };
    const auto encodeBlock = [&](size_t b, VtkBlock& block) {
        const uint64_t from = b * kBlockElements, to = std::min(total, from + kBlockElements);
        // The last mesh that starts at or before the block's first element.
        auto m =
            size_t(std::upper_bound(entries.begin(), entries.end(), from, byFirst) - entries.begin()) - 1;
        for (uint64_t e = from; e < to; ++m) {
            const uint64_t end = std::min(limit(m), to);
            if (end <= e)
                continue; // a mesh without elements of this kind
            const uint64_t base = first(entries[m]);
            encode(m, int(e - base), int(end - base), block);
            e = end;
        }
    };
    VtkBlockPipeline::Run(size_t((total + kBlockElements - 1) / kBlockElements), encodeBlock,
                          [&file](const VtkBlock& block) {
                              file.Put(block.Text());
                              return !file.Failed();
                          });
}

constexpr auto kFirstPoint = [](const MeshEntry& entry) { return entry.firstPoint; };
constexpr auto kFirstFace = [](const MeshEntry& entry) { return entry.firstFace; };

void WriteDataSet(const ON_ClassArray<ON_Mesh>& meshes, const std::vector<MeshEntry>& entries,
                  const Totals& totals, bool binary, VtkFile& file)
{
    // Binary data blocks end with a line break.
    const char* const endBlock = binary ? "\n" : "";
    file.Put("# vtk DataFile Version 3.0\nMeshes written by Gridlet\n");
    file.Put(binary ? "BINARY\n" : "ASCII\n");
    file.Put("DATASET POLYDATA\nPOINTS " + std::to_string(totals.points) + " float\n");
    WriteSection(file, entries, totals.points, kFirstPoint,
                 [&](size_t m, int begin, int end, VtkBlock& block) {
                     VtkDataEncoder(block, binary).Points(meshes[int(m)], begin, end);
                 });
    file.Put(endBlock);

    file.Put("POLYGONS " + std::to_string(totals.faces) + " " + std::to_string(totals.cellValues) + "\n");
    WriteSection(file, entries, totals.faces, kFirstFace, [&](size_t m, int begin, int end, VtkBlock& block) {
        VtkDataEncoder(block, binary).Polygons(meshes[int(m)], begin, end, int32_t(entries[m].firstPoint));
    });
    file.Put(endBlock);
    if (totals.faces == 0)
        return;

    file.Put("CELL_DATA " + std::to_string(totals.faces) + "\nCOLOR_SCALARS Colors 3\n");
    WriteSection(file, entries, totals.faces, kFirstFace, [&](size_t m, int begin, int end, VtkBlock& block) {
        VtkDataEncoder(block, binary).Colours(entries[m].rgb, end - begin);
    });
    file.Put(endBlock);

    // A field array, because legacy readers take only the first scalars of a section.
    file.Put("FIELD FieldData 1\nMeshIndex 1 " + std::to_string(totals.faces) + " int\n");
    WriteSection(file, entries, totals.faces, kFirstFace, [&](size_t m, int begin, int end, VtkBlock& block) {
        VtkDataEncoder(block, binary).Repeat(int32_t(m), end - begin);
    });
    file.Put(endBlock);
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
    std::vector<MeshEntry> entries;
    entries.reserve(size_t(meshes.Count()));
    for (int m = 0; m < meshes.Count(); ++m) {
        entries.push_back(EntryOf(meshes[m], totals));
        if (const wchar_t* fault = AddToTotals(meshes[m], totals)) {
            error.Format(L"Mesh %d has invalid geometry: %s", m, fault);
            SetError(error);
            return 0;
        }
    }
    if (totals.points > kMaxCount || totals.cellValues > kMaxCount) {
        SetError(L"Too many points or faces for a legacy VTK file");
        return 0;
    }

    VtkFile file(Utf8::Encode(std::wstring_view(path.GetString(), size_t(path.GetLength()))));
    if (file.Open()) {
        WriteDataSet(meshes, entries, totals, fileType == 1, file);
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
