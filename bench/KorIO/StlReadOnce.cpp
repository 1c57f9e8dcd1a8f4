// Reads one STL file with KorSTL and exits, so that a benchmark can time the
// read as a whole process, as it times its peers. Usage: StlReadOnce FILE
// FACETS; exits with 1 when the read fails or gives another facet count.
#include <cstdio>
#include <cstdlib>

#include "KorSTL.h"

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: StlReadOnce FILE FACETS\n");
        return 2;
    }
    ON_ClassArray<ON_Mesh> meshes;
    KorSTL reader;
    if (reader.STLToMesh(CString(argv[1]), meshes) != 1) {
        std::fprintf(stderr, "StlReadOnce: %ls\n", reader.GetError().GetString());
        return 1;
    }
    int facets = 0;
    for (int i = 0; i < meshes.Count(); ++i)
        facets += meshes[i].FaceCount();
    if (facets != std::atoi(argv[2])) {
        std::fprintf(stderr, "StlReadOnce: %d facets read, %s expected\n", facets, argv[2]);
        return 1;
    }
    return 0;
}
