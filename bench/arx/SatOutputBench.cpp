// Writes the same tessellated solids as SAT bodies with the host's acisOut and
// with ezdxf's ACIS export (a Python peer given the finished triangles), and
// prints the times and their ratio (host / ezdxf; below 1 means the host is
// faster). The host's time includes its tessellation.
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <unistd.h>
#include <vector>

#include "ArxTestApi.h"
#include "BenchClock.h"
#include "arx.h"

namespace {

namespace fs = std::filesystem;

constexpr int kWrites = 20;
constexpr int kRuns = 3;
// Small: ezdxf's body building takes time growing with the square of the
// face count.
const char* const kPrimitives[] = {"TORUS 0,0,0 3 1", "SPHERE 10,0,0 2", "CYLINDER 0,10,0 1 4"};

// The triangles as raw float32 vertex and int32 index triples, vertices shared.
void SaveRaw(const std::vector<AcGePoint3d>& corners, const fs::path& vertices, const fs::path& faces)
{
    std::map<std::tuple<double, double, double>, int> index;
    std::vector<float> points;
    std::vector<int> triangles;
    for (const AcGePoint3d& p : corners) {
        const auto [it, added] = index.try_emplace({p.x, p.y, p.z}, static_cast<int>(index.size()));
        if (added)
            points.insert(points.end(), {float(p.x), float(p.y), float(p.z)});
        triangles.push_back(it->second);
    }
    FILE* f = std::fopen(vertices.c_str(), "wb");
    std::fwrite(points.data(), sizeof(float), points.size(), f);
    std::fclose(f);
    f = std::fopen(faces.c_str(), "wb");
    std::fwrite(triangles.data(), sizeof(int), triangles.size(), f);
    std::fclose(f);
}

double PeerMs(const fs::path& vertices, const fs::path& faces, const fs::path& out)
{
    const std::string command = "/usr/bin/python3 '" PEER_SCRIPT "' sat '" + vertices.string() + "' '" +
                                faces.string() + "' '" + out.string() + "'";
    return bench::PeerNumber(command, "SatOutputBench", "ezdxf");
}

} // namespace

int main()
{
    const fs::path dir = fs::temp_directory_path() / ("sat_output_bench_" + std::to_string(getpid()));
    fs::create_directories(dir);
    arxtest::ResetHost();
    for (const char* primitive : kPrimitives) {
        std::unique_ptr<AcDb3dSolid> solid(arxtest::NewSolid(primitive));
        AcDbVoidPtrArray entities;
        entities.append(solid.get());
        const fs::path out = dir / "out.sat", vertices = dir / "v.bin", faces = dir / "f.bin";
        const double ours =
            bench::MedianMs(
                [&] {
                    for (int i = 0; i < kWrites; ++i)
                        bench::Require(AcDbBody::acisOut(out.wstring().c_str(), entities) == Acad::eOk,
                                       "SatOutputBench", "acisOut");
                },
                kRuns) /
            kWrites;
        const std::vector<AcGePoint3d> corners = solid->body()->triangles(0.5);
        SaveRaw(corners, vertices, faces);
        const double peer = PeerMs(vertices, faces, out);
        std::printf("acisOut %-20s %5zu triangles   host %8.3f ms   ezdxf %8.3f ms   ratio %.3f\n", primitive,
                    corners.size() / 3, ours, peer, ours / peer);
        std::fflush(stdout);
    }
    fs::remove_all(dir);
    return 0;
}
