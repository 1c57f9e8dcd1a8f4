// Reads one file with assimp's importer (no post-processing) and exits, so
// that a benchmark can time assimp as a whole process, as it times ours.
// Usage: AssimpReadOnce FILE; exits with 1 when assimp cannot read it.
#include <cstdio>

#include <assimp/Importer.hpp>
#include <assimp/scene.h>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: AssimpReadOnce FILE\n");
        return 2;
    }
    Assimp::Importer importer;
    if (!importer.ReadFile(argv[1], 0)) {
        std::fprintf(stderr, "AssimpReadOnce: %s\n", importer.GetErrorString());
        return 1;
    }
    return 0;
}
