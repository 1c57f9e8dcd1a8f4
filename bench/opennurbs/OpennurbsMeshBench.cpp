// Mesh operations on about a million triangles: topology, culls, quad
// splitting and appending, each timed against VTK's filters for the same job
// (through python3-vtk9) on the same meshes; prints the time ratios.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

#include "BenchClock.h"
#include "opennurbs.h"

namespace {

namespace fs = std::filesystem;

constexpr int kColumns = 1000;
constexpr int kRows = 500; // 500 x 1000 squares: 1,000,000 triangles
constexpr int kRuns = 3;

ON_3fPoint GridPoint(int i, int j)
{
    // The sine and cosine in z keep the grid from being flat.
    return ON_3fPoint(i * 0.731f, j * 1.137f, std::sin(i * 0.1f) * std::cos(j * 0.07f));
}

// Every triangle with its own three vertices, as a binary STL file gives them.
ON_Mesh TriangleSoup()
{
    // Capacity for 1,000,000 faces and 6 vertices per square, 3,000,000 in all.
    ON_Mesh mesh(2 * kRows * kColumns, 6 * kRows * kColumns, false, false);
    for (int j = 0; j < kRows; ++j)
        for (int i = 0; i < kColumns; ++i) {
            const ON_3fPoint a = GridPoint(i, j), b = GridPoint(i + 1, j), c = GridPoint(i + 1, j + 1),
                             d = GridPoint(i, j + 1);
            // The six points form triangles a b c and a c d, each with its own copies of the
            // shared corners.
            for (const ON_3fPoint& p : {a, b, c, a, c, d})
                mesh.m_V.Append(p);
            const int v = mesh.m_V.Count() - 6;
            mesh.SetTriangle(mesh.m_F.Count(), v, v + 1, v + 2);
            mesh.SetTriangle(mesh.m_F.Count(), v + 3, v + 4, v + 5);
        }
    return mesh;
}

// A shared-vertex grid of quads (or of triangles), plus for culls one unused
// vertex in eight and one triangle in eight collapsed.
ON_Mesh Grid(bool quads, bool dirty)
{
    ON_Mesh mesh;
    for (int j = 0; j <= kRows; ++j)
        for (int i = 0; i <= kColumns; ++i) {
            mesh.m_V.Append(GridPoint(i, j));
            // An extra point follows each column index divisible by 8 (0, 8, …, 1000), 126 per
            // row; no face uses them, so they are the unused vertices the cull removes.
            if (dirty && i % 8 == 0)
                mesh.m_V.Append(ON_3fPoint(-1.0f, -1.0f, float(i)));
        }
    // Points per row: 1001 grid points, plus 126 extra ones when dirty, giving 1127.
    const int stride = kColumns + 1 + (dirty ? (kColumns / 8 + 1) : 0);
    // The extra points before grid column i in its row are those after columns 0, 8, … below i,
    // counted by (i + 7) / 8: column 8 has one before it, column 9 two.
    const auto index = [&](int i, int j) { return j * stride + i + (dirty ? (i + 7) / 8 : 0); };
    for (int j = 0; j < kRows; ++j)
        for (int i = 0; i < kColumns; ++i) {
            const int a = index(i, j), b = index(i + 1, j), c = index(i + 1, j + 1), d = index(i, j + 1);
            if (quads) {
                mesh.SetQuad(mesh.m_F.Count(), a, b, c, d);
                continue;
            }
            mesh.SetTriangle(mesh.m_F.Count(), a, b, c);
            // When dirty, the second triangle of every square in a column with i % 8 == 3 repeats
            // corner c, making it degenerate.
            mesh.SetTriangle(mesh.m_F.Count(), a, c, dirty && i % 8 == 3 ? c : d);
        }
    return mesh;
}

template <class T> void WriteRaw(const fs::path& path, const T* values, size_t count)
{
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(values), std::streamsize(count * sizeof(T)));
}

void WritePeerInput(const ON_Mesh& mesh, int corners, const fs::path& folder, const std::string& name)
{
    // ON_3fPoint holds three contiguous floats and m_V is contiguous, so all coordinates are
    // written from the first x; the mesh must not be empty.
    WriteRaw(folder / (name + ".f32"), &mesh.m_V[0].x, size_t(mesh.m_V.Count()) * 3);
    std::vector<int32_t> faces;
    faces.reserve(size_t(mesh.m_F.Count()) * size_t(corners));
    for (int f = 0; f < mesh.m_F.Count(); ++f)
        faces.insert(faces.end(), mesh.m_F[f].vi, mesh.m_F[f].vi + corners);
    WriteRaw(folder / (name + ".i32"), faces.data(), faces.size());
}

// Median of kRuns; prepare runs untimed before each run.
double Median(const std::function<void()>& prepare, const std::function<void()>& run)
{
    // The prepare step copies the source mesh into the working one untimed, so every run starts
    // from the same input.
    return bench::MedianSeconds(run, kRuns, prepare);
}

double PeerTime(const std::string& json, const std::string& key)
{
    // The number is read after the quoted key and its colon, key.size() + 3 characters on; strtod
    // skips any space before it.
    const size_t at = json.find("\"" + key + "\":");
    if (at == std::string::npos) {
        std::fprintf(stderr, "the VTK peer gave no %s time\n", key.c_str());
        std::exit(1);
    }
    return std::strtod(json.c_str() + at + key.size() + 3, nullptr);
}

// The peer writes its JSON line into the folder; its text is returned.
std::string RunPeer(const fs::path& folder)
{
    const fs::path result = folder / "peer.json";
    // The peer's standard output is redirected into peer.json, which is read back once the command
    // has finished.
    const std::string command = "/usr/bin/python3 '" OPENNURBS_BENCH_PEER "' '" + folder.string() + "' " +
                                std::to_string(kRuns) + " > '" + result.string() + "'";
    if (std::system(command.c_str()) != 0) {
        std::fprintf(stderr, "the VTK peer failed (python3-vtk9 installed?)\n");
        std::exit(1);
    }
    std::ifstream in(result);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace

int main()
{
    const fs::path folder = fs::temp_directory_path() / ("opennurbs-bench-" + std::to_string(getpid()));
    fs::create_directories(folder);
    const ON_Mesh soup = TriangleSoup();
    const ON_Mesh dirty = Grid(false, true);
    const ON_Mesh quads = Grid(true, false);
    WritePeerInput(soup, 3, folder, "soup");
    WritePeerInput(dirty, 3, folder, "dirty");
    WritePeerInput(quads, 4, folder, "quads");

    ON_Mesh work;
    int topology_vertices = 0;
    const double topology =
        Median([&] { work = soup; }, [&] { topology_vertices = work.Topology().TopVertexCount(); });
    const double cull = Median([&] { work = dirty; },
                             [&] {
                                 // Faces go first, so that vertices used only by removed faces are
                                 // also removed as unused.
                                 work.CullDegenerateFaces();
                                 work.CullUnusedVertices();
                             });
    // The face count left by the last cull run.
    const int culled_faces = work.FaceCount();
    const double triangles = Median([&] { work = quads; }, [&] { work.ConvertQuadsToTriangles(); });
    // Each run appends the soup to a fresh copy of itself, doubling it to 2,000,000 faces.
    const double append = Median([&] { work = soup; }, [&] { work.Append(soup); });

    // The peer runs only after all our timings, so the two never compete for the machine.
    const std::string peer = RunPeer(folder);
    fs::remove_all(folder);
    std::printf("mesh of %d triangles (%d vertices, %d after grouping); culled grid keeps %d faces\n",
                soup.FaceCount(), soup.VertexCount(), topology_vertices, culled_faces);
    std::printf("%-10s %10s %10s %8s\n", "operation", "ours (s)", "VTK (s)", "ratio");
    for (const auto& [name, ours] : {std::pair<const char*, double>{"topology", topology},
                                     {"cull", cull},
                                     {"triangles", triangles},
                                     {"append", append}}) {
        // The names in the list must match the keys in the peer's JSON; a missing key stops the
        // benchmark.
        const double theirs = PeerTime(peer, name);
        std::printf("%-10s %10.4f %10.4f %8.2f\n", name, ours, theirs, ours / theirs);
    }
    return 0;
}
