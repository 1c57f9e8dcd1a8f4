// Reads arbitrary bytes as an STL file, in both forms, and writes what was
// read back out in both types.
#include <cstdint>

#include "../common/MemoryFile.h"
#include "KorSTL.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const CString path = fuzz::MemoryFile(data, size);
    if (path.IsEmpty())
        return 0;

    ON_ClassArray<ON_Mesh> meshes;
    KorSTL::STLToMesh(path, meshes);
    ON_Mesh mesh;
    KorSTL::STLToMesh(path, mesh);
    if (mesh.FaceCount() > 0) {
        KorSTL::MeshToSTL(meshes, CString(L"/dev/null"), 0);
        KorSTL::MeshToSTL(mesh, CString(L"/dev/null"), 1);
    }
    return 0;
}
