// Reading and writing a 3DM model that holds one large mesh (a million
// triangles with normals and colours): our archive against npm rhino3dm, an
// independent openNURBS build, on the same version 4 file, both from and to
// memory; prints the time ratios (ours / peer, below 1 is faster).
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "BenchClock.h"
#include "opennurbs.h"

namespace {

// A 1000 × 500 grid of squares: 1001 × 501 = 501,501 vertices and two triangles per square,
// 1,000,000 triangles.
constexpr int kColumns = 1000;
constexpr int kRows = 500;
constexpr int kRuns = 3;

ON_Mesh* LargeMesh()
{
    // Capacities for all faces and vertices, with vertex normals and without texture coordinates.
    auto* mesh = new ON_Mesh(2 * kRows * kColumns, (kRows + 1) * (kColumns + 1), true, false);
    for (int j = 0; j <= kRows; ++j)
        for (int i = 0; i <= kColumns; ++i) {
            // Row-major index: the vertex at (2, 1) is 1 × 1001 + 2 = 1003.
            const int v = j * (kColumns + 1) + i;
            mesh->SetVertex(v, ON_3dPoint(i * 0.731, j * 1.137, std::sin(i * 0.1) * std::cos(j * 0.07)));
            mesh->SetVertexNormal(v, ON_3dVector(0.0, 0.0, 1.0));
            // Colours are appended in vertex order, so colour v belongs to vertex v.
            mesh->m_C.Append(ON_Color(i % 256, j % 256, (i + j) % 256));
        }
    for (int j = 0; j < kRows; ++j)
        for (int i = 0; i < kColumns; ++i) {
            const int a = j * (kColumns + 1) + i;
            // Each square is split along its diagonal from a to the corner one row up and one
            // column right; for a = 0 the triangles are (0, 1, 1002) and (0, 1002, 1001).
            mesh->SetTriangle(mesh->FaceCount(), a, a + 1, a + kColumns + 2);
            mesh->SetTriangle(mesh->FaceCount(), a, a + kColumns + 2, a + kColumns + 1);
        }
    return mesh;
}

} // namespace

int main()
{
    ONX_Model model;
    ONX_Model_Object& record = model.m_object_table.AppendNew();
    record.m_object = LargeMesh();
    // The model record owns the mesh and deletes it with the model.
    record.m_bDeleteObject = true;
    model.Polish();

    std::string bytes;
    // Each run rewrites bytes as a version 4 archive; the last result is what the reads and the
    // peer use.
    const double write = bench::MedianSeconds([&] { bytes = model.WriteToBuffer(4); }, kRuns);
    int vertices = 0;
    const double read = bench::MedianSeconds(
        [&] {
            // The copy is destroyed inside the timed lambda, so its teardown counts in the read
            // time.
            ONX_Model copy;
            copy.Read(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
            // The vertex count of the last read is kept for the check against the peer's count at
            // the end.
            vertices = ON_Mesh::Cast(copy.m_object_table[0].m_object)->VertexCount();
        },
        kRuns);

    const std::filesystem::path file = std::filesystem::temp_directory_path() / "archive_bench.3dm";
    std::ofstream(file, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
    // RequireSharedDir exits with the left-out status when the shared folder is absent.
    const std::string command = std::string("node ") + ARCHIVE_BENCH_PEER + " " +
                                (bench::RequireSharedDir("ArchiveBench") / "interop/node_modules/rhino3dm").string() +
                                " " + file.string() + " " + std::to_string(kRuns);
    std::string out;
    const bool ran = bench::CommandOutput(command, out);
    // The file is removed whether or not the peer ran.
    std::filesystem::remove(file);
    if (!ran || out.empty()) {
        std::fprintf(stderr, "ArchiveBench: the rhino3dm peer did not run (%s)\n", command.c_str());
        return 1;
    }
    // The peer prints one JSON object whose read, write, written and vertices fields are used
    // below.
    const nlohmann::json peer = nlohmann::json::parse(out);
    std::printf("3DM v4, %d vertices, %d triangles, file %zu bytes (peer writes %d bytes)\n", vertices,
                2 * kRows * kColumns, bytes.size(), peer["written"].get<int>());
    std::printf("read : ours %.3f s, rhino3dm %.3f s, ratio %.2f\n", read, peer["read"].get<double>(),
                read / peer["read"].get<double>());
    std::printf("write: ours %.3f s, rhino3dm %.3f s, ratio %.2f\n", write, peer["write"].get<double>(),
                write / peer["write"].get<double>());
    // Succeeds only when the peer read as many vertices as our own read did.
    return peer["vertices"].get<int>() == vertices ? 0 : 1;
}
