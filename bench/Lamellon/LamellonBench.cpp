// Converting a 500,000-facet binary STL file to an RP file and back through
// the toolkit, each timed against lib3mf's own road for the same job (its STL
// reader and 3MF writer, its 3MF reader and STL writer); prints the ratios.
#include <Model/COM/NMR_DLLInterfaces.h>

#include <dlfcn.h>
#include <unistd.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "BenchClock.h"

namespace fs = std::filesystem;
using namespace NMR;

namespace {

using ConvertFileFn = int (*)(const wchar_t*, const wchar_t*, const wchar_t*, const wchar_t*, wchar_t*);

// Each of the 500 x 500 squares is split into two triangles, so the file holds 2 * 500 * 500 =
// 500,000 facets over 501 x 501 shared corners.
constexpr int kSide = 500; // 500 x 500 squares, two facets each
// Each conversion is timed three times and the median is kept.
constexpr int kRuns = 3;

// A wavy closed-free surface as binary STL, its corners shared between facets.
void WriteStl(const fs::path& path)
{
    // Binary STL needs an 80-byte header, a 4-byte facet count, then 50 bytes per facet, so this
    // is 84 + 500,000 * 50 = 25,000,084 bytes; zero filling leaves the header, every normal and
    // every attribute count at zero.
    std::vector<char> bytes(84 + size_t(kSide) * kSide * 2 * 50, 0);
    const uint32_t count = uint32_t(kSide) * kSide * 2;
    std::memcpy(bytes.data() + 80, &count, 4);
    char* p = bytes.data() + 84;
    // Corner (i, j) lies at x = 0.5 i, y = 0.5 j with height sin(0.05 i) cos(0.03 j); corner(0, 0)
    // is the origin.
    auto corner = [](int i, int j) {
        return std::array<float, 3>{i * 0.5f, j * 0.5f, float(std::sin(i * 0.05) * std::cos(j * 0.03))};
    };
    for (int j = 0; j < kSide; ++j)
        for (int i = 0; i < kSide; ++i) {
            const auto a = corner(i, j), b = corner(i + 1, j), c = corner(i + 1, j + 1), d = corner(i, j + 1);
            // Both triangles share the diagonal a-c and keep the same turning order a, b, c then
            // a, c, d.
            for (const auto& facet : {std::array{a, b, c}, std::array{a, c, d}}) {
                // Skips the 12-byte normal, which stays zero.
                p += 12;
                for (const auto& v : facet) {
                    std::memcpy(p, v.data(), 12);
                    p += 12;
                }
                // Skips the 2-byte attribute count.
                p += 2;
            }
        }
    std::ofstream(path, std::ios::binary).write(bytes.data(), bytes.size());
}

// Any conversion that returns false stops the benchmark through bench::Require instead of timing a
// failed run.
double MedianSeconds(const std::function<bool()>& job)
{
    return bench::MedianSeconds([&] { bench::Require(job(), "LamellonBench", "a conversion"); }, kRuns);
}

// lib3mf reads the source with one reader and writes the target with another.
bool PeerConvert(const char* readerClass, const fs::path& source, const char* writerClass,
                 const fs::path& target)
{
    PLib3MFModel* model = nullptr;
    PLib3MFModelReader* reader = nullptr;
    PLib3MFModelWriter* writer = nullptr;
    // The && chain stops at the first failing call, so later handles stay null.
    bool ok = lib3mf_createmodel(&model) == LIB3MF_OK &&
              lib3mf_model_queryreader(model, readerClass, &reader) == LIB3MF_OK &&
              lib3mf_reader_readfromfileutf8(reader, source.c_str()) == LIB3MF_OK &&
              lib3mf_model_querywriter(model, writerClass, &writer) == LIB3MF_OK &&
              lib3mf_writer_writetofileutf8(writer, target.c_str()) == LIB3MF_OK;
    // Handles are released writer first and model last; null ones are skipped, since a step that
    // failed never set them.
    for (PLib3MFBase* object : {writer, reader, model})
        if (object)
            lib3mf_release(object);
    return ok;
}

} // namespace

int main()
{
    void* module = dlopen("Lamellon80Ux64.dll", RTLD_NOW);
    auto convert = module ? reinterpret_cast<ConvertFileFn>(dlsym(module, "ConvertFile")) : nullptr;
    if (!convert) {
        std::fprintf(stderr, "the toolkit Lamellon80Ux64.dll is not beside this program\n");
        return 1;
    }
    const fs::path dir = fs::temp_directory_path() / ("lamellon-bench-" + std::to_string(getpid()));
    fs::create_directories(dir);
    const fs::path stl = dir / "in.stl", rp = dir / "ours.rp", peer3mf = dir / "peer.3mf";
    WriteStl(stl);
    wchar_t error[256];
    auto ours = [&](const fs::path& from, const fs::path& to) {
        // ConvertFile returns nonzero on success, gets empty strings for its third and fourth
        // arguments, and may write a message into the 256-character error buffer.
        return convert(from.wstring().c_str(), to.wstring().c_str(), L"", L"", error) != 0;
    };

    // This runs first because it writes ours.rp, which both read timings below need.
    const double writeOurs = MedianSeconds([&] { return ours(stl, rp); });
    const double writePeer = MedianSeconds([&] { return PeerConvert("stl", stl, "3mf", peer3mf); });
    const double readOurs = MedianSeconds([&] { return ours(rp, dir / "ours.stl"); });
    // lib3mf's 3MF reader reads the toolkit's own RP file, so both sides of the read start from
    // the same bytes.
    const double readPeer = MedianSeconds([&] { return PeerConvert("3mf", rp, "stl", dir / "peer.stl"); });
    std::printf("STL to RP (3MF), %d facets: toolkit %.3f s, lib3mf %.3f s, ratio %.2f\n", 2 * kSide * kSide,
                writeOurs, writePeer, writeOurs / writePeer);
    std::printf("RP (3MF) to STL: toolkit %.3f s, lib3mf %.3f s, ratio %.2f\n", readOurs, readPeer,
                readOurs / readPeer);
    // The sizes are those of the files left by the last timed runs.
    std::printf("sizes: toolkit RP %ju bytes, lib3mf 3MF %ju bytes\n", std::uintmax_t(fs::file_size(rp)),
                std::uintmax_t(fs::file_size(peer3mf)));
    fs::remove_all(dir);
    dlclose(module);
    return 0;
}
