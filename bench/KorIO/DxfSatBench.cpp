// Times writing a closed mesh as a DXF polyface mesh, as DXF 3DFACEs and
// as a SAT body with KorDXF and KorSAT, and the same with ezdxf (a Python
// program, run as a child process on the same mesh), and prints each ratio
// (KorIO time over ezdxf time; below 1 means KorIO is faster).
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <unistd.h>

#include "BenchClock.h"
#include "KorDXF.h"
#include "KorSAT.h"

namespace fs = std::filesystem;

namespace {

// A torus of rings x segments vertices and twice as many triangles.
ON_Mesh Torus(int rings, int segments)
{
    ON_Mesh mesh;
    for (int i = 0; i < rings; ++i) {
        for (int j = 0; j < segments; ++j) {
            const double u = 2 * M_PI * i / rings, v = 2 * M_PI * j / segments;
            mesh.SetVertex(i * segments + j,
                           ON_3dPoint((10 + 3 * std::cos(v)) * std::cos(u),
                                      (10 + 3 * std::cos(v)) * std::sin(u), 3 * std::sin(v)));
        }
    }
    const auto index = [=](int i, int j) { return (i % rings) * segments + j % segments; };
    for (int i = 0; i < rings; ++i) {
        for (int j = 0; j < segments; ++j) {
            mesh.SetTriangle(mesh.FaceCount(), index(i, j), index(i + 1, j), index(i + 1, j + 1));
            mesh.SetTriangle(mesh.FaceCount(), index(i, j), index(i + 1, j + 1), index(i, j + 1));
        }
    }
    return mesh;
}

// The mesh as raw float32 vertex and int32 face triples for the peer.
void SaveRaw(const ON_Mesh& mesh, const fs::path& vertices, const fs::path& faces)
{
    FILE* f = std::fopen(vertices.c_str(), "wb");
    std::fwrite(mesh.m_V.Array(), sizeof(ON_3fPoint), size_t(mesh.VertexCount()), f);
    std::fclose(f);
    f = std::fopen(faces.c_str(), "wb");
    for (int i = 0; i < mesh.FaceCount(); ++i)
        std::fwrite(mesh.m_F[i].vi, sizeof(int), 3, f);
    std::fclose(f);
}

double Peer(const std::string& kind, const fs::path& vertices, const fs::path& faces, const fs::path& out)
{
    const std::string command = "/usr/bin/python3 '" PEER_SCRIPT "' " + kind + " '" + vertices.string() +
                                "' '" + faces.string() + "' '" + out.string() + "'";
    return bench::PeerNumber(command, "bench_dxf_sat", "ezdxf");
}

} // namespace

int main()
{
    const fs::path dir = fs::temp_directory_path() / ("bench_dxf_sat_" + std::to_string(getpid()));
    fs::create_directories(dir);
    // DXF: below the polyface mesh's limit of 32,766 vertices and faces.
    // SAT: small, as ezdxf's body building takes time growing with the
    // square of the face count.
    const ON_Mesh large = Torus(128, 64), small = Torus(32, 16);
    struct Case
    {
        const char* kind;
        const char* file;
        const ON_Mesh& mesh;
        std::function<int(const CString&)> write;
    } cases[] = {
        {"polyface", "out.dxf", large,
         [&](const CString& path) { return KorDXF::MeshToDXF(large, path, 0); }},
        {"3dfaces", "out.dxf", large, [&](const CString& path) { return KorDXF::MeshToDXF(large, path, 1); }},
        {"sat", "out.sat", small, [&](const CString& path) { return KorSAT::MeshToSAT(small, path, 0); }},
    };
    for (const Case& c : cases) {
        const fs::path out = dir / c.file, vertices = dir / "v.bin", faces = dir / "f.bin";
        SaveRaw(c.mesh, vertices, faces);
        const double ours = bench::MedianMs(
            [&] { bench::Require(c.write(CString(out.c_str())) == 1, "bench_dxf_sat", c.kind); });
        const double peer = Peer(c.kind, vertices, faces, out);
        std::printf("write %-9s %6d triangles   KorIO %8.1f ms   ezdxf %8.1f ms   ratio %.3f\n", c.kind,
                    c.mesh.FaceCount(), ours, peer, ours / peer);
        std::fflush(stdout);
    }
    fs::remove_all(dir);
    return 0;
}
