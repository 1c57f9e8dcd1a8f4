// Writes the same tessellated solids as binary STL with the host's stlOut and
// with assimp's binary STL exporter, and prints the times and their ratio
// (host / assimp; below 1 means the host is faster). The host's time includes
// its tessellation; assimp is handed the finished triangles.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <assimp/Exporter.hpp>
#include <assimp/scene.h>
#include <unistd.h>

#include "AcDb3dSolid.h"
#include "AcedSysVars.h"
#include "ArxTestApi.h"
#include "BenchClock.h"

namespace {

namespace fs = std::filesystem;

// Each timed run writes every solid kWrites times to the same file, so the printed seconds are the
// total for 200 × 3 writes in one run, not the time of one write.
constexpr int kWrites = 200;
constexpr int kRuns = 3;
const char* const kPrimitives[] = {"TORUS 0,0,0 3 1", "SPHERE 10,0,0 2", "CYLINDER 0,10,0 1 4"};

// One scene per solid: a single mesh of separate triangles, as STL holds them.
std::unique_ptr<aiScene> Scene(const std::vector<AcGePoint3d>& corners)
{
    // The unique_ptr owns the whole scene: assimp's aiScene destructor frees the root node, the
    // mesh and material arrays and their elements, which is why they are allocated with plain new
    // here.
    auto scene = std::make_unique<aiScene>();
    scene->mRootNode = new aiNode();
    scene->mRootNode->mNumMeshes = 1;
    scene->mRootNode->mMeshes = new unsigned int[1]{0};
    scene->mNumMaterials = 1;
    // One default material, which the mesh refers to through its material index of 0.
    scene->mMaterials = new aiMaterial* [1] { new aiMaterial() };
    scene->mNumMeshes = 1;
    auto* mesh = new aiMesh();
    scene->mMeshes = new aiMesh* [1] { mesh };
    mesh->mPrimitiveTypes = aiPrimitiveType_TRIANGLE;
    // Vertices are not shared: corners holds consecutive triples, so 300 corners become 300
    // vertices and 100 faces.
    mesh->mNumVertices = static_cast<unsigned>(corners.size());
    mesh->mVertices = new aiVector3D[corners.size()];
    for (std::size_t i = 0; i < corners.size(); ++i)
        mesh->mVertices[i] = aiVector3D(corners[i].x, corners[i].y, corners[i].z);
    // Integer division, so a trailing incomplete triple of corners would get no face.
    mesh->mNumFaces = mesh->mNumVertices / 3;
    mesh->mFaces = new aiFace[mesh->mNumFaces];
    for (unsigned f = 0; f < mesh->mNumFaces; ++f) {
        mesh->mFaces[f].mNumIndices = 3;
        // Face f takes vertices 3f to 3f+2; face 2, for example, uses 6, 7 and 8.
        mesh->mFaces[f].mIndices = new unsigned int[3]{3 * f, 3 * f + 1, 3 * f + 2};
    }
    return scene;
}

} // namespace

int main()
{
    arxtest::ResetHost();
    // FACETRES is set once, before the solids are made and tessellated, so every write below runs
    // at the setting the first printed line reports.
    resbuf facetRes;
    facetRes.restype = RTREAL;
    facetRes.resval.rreal = 10.0;
    acedSetVar(L"FACETRES", &facetRes);

    std::vector<std::unique_ptr<AcDb3dSolid>> solids;
    std::vector<std::unique_ptr<aiScene>> scenes;
    std::size_t triangles = 0;
    for (const char* primitive : kPrimitives) {
        solids.emplace_back(arxtest::NewSolid(primitive));
        // Tessellated once and outside the timing, so assimp's time covers only its export while
        // the host's stlOut time includes its own tessellation.
        const std::vector<AcGePoint3d> corners = solids.back()->body()->triangles(10.0);
        triangles += corners.size() / 3;
        scenes.push_back(Scene(corners));
    }
    // One file is reused and overwritten by every write; the process id keeps concurrent runs
    // apart.
    const fs::path file = fs::temp_directory_path() / ("stl_bench_" + std::to_string(getpid()) + ".stl");
    std::printf("%d writes of %zu solids, %zu triangles in all, at FACETRES 10\n", kWrites, solids.size(),
                triangles);

    // A failed write is reported but does not stop the run, and its time still counts.
    const double host = bench::MedianSeconds(
        [&] {
            for (int i = 0; i < kWrites; ++i)
                for (const auto& solid : solids)
                    if (solid->stlOut(file.wstring().c_str(), false) != Acad::eOk)
                        std::fprintf(stderr, "host: write failed\n");
        },
        kRuns);
    // One Exporter is reused for all writes of a run; the format id "stlb" selects assimp's binary
    // STL exporter.
    const double peer = bench::MedianSeconds(
        [&] {
            Assimp::Exporter exporter;
            for (int i = 0; i < kWrites; ++i)
                for (const auto& scene : scenes)
                    if (exporter.Export(scene.get(), "stlb", file.string()) != aiReturn_SUCCESS)
                        std::fprintf(stderr, "assimp: %s\n", exporter.GetErrorString());
        },
        kRuns);
    // Both sides make the same number of writes, so the ratio of totals equals the ratio per
    // write.
    std::printf("host stlOut %.3f s, assimp %.3f s, ratio host/assimp %.2f\n", host, peer, host / peer);
    fs::remove(file);
    return 0;
}
