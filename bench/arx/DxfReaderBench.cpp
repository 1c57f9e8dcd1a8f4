// Reads one large DXF drawing (3D faces, polyface meshes and polygon meshes)
// with the host's reader and with assimp's DXF importer, and prints the
// times and their ratio (host / assimp; below 1 means the host is faster).
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <assimp/Importer.hpp>
#include <assimp/scene.h>
#include <unistd.h>

#include "AcDbDatabase.h"
#include "BenchClock.h"
#include "BenchDrawing.h"
#include "DxfDrawingReader.h"

namespace fs = std::filesystem;

constexpr int kRuns = 3;

int main()
{
    const fs::path file = fs::temp_directory_path() / ("dxf_bench_" + std::to_string(getpid()) + ".dxf");
    {
        const std::string text = benchdrawing::Drawing();
        std::ofstream(file, std::ios::binary).write(text.data(), static_cast<std::streamsize>(text.size()));
    }
    std::printf("drawing: %.1f MB, %d 3D faces, %d polyface meshes, %d polygon meshes\n",
                fs::file_size(file) / 1e6, benchdrawing::kFaces, benchdrawing::kPolyfaces,
                benchdrawing::kGrids);

    const double host = bench::MedianSeconds(
        [&] {
            AcDbDatabase db;
            const DxfDrawingReader::Result result = DxfDrawingReader::readFile(db, file.string());
            if (!result.ok)
                std::fprintf(stderr, "host: %s\n", result.error.c_str());
        },
        kRuns);
    const double peer = bench::MedianSeconds(
        [&] {
            Assimp::Importer importer;
            if (!importer.ReadFile(file.string(), 0))
                std::fprintf(stderr, "assimp: %s\n", importer.GetErrorString());
        },
        kRuns);
    std::printf("host reader %.3f s, assimp %.3f s, ratio host/assimp %.2f\n", host, peer, host / peer);
    fs::remove(file);
    return 0;
}
