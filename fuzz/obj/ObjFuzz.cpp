// Reads arbitrary bytes as an OBJ file with both readers, and writes what
// was read back out.
#include "../common/MemoryFile.h"
#include "KorOBJ.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const CString path = fuzz::MemoryFile(data, size);
    if (path.IsEmpty())
        return 0;
    ON_Mesh mesh;
    if (KorOBJ::OBJToMesh(path, mesh))
        KorOBJ::MeshToOBJ(mesh, CString(L"/dev/null"), 0);
    ON_ClassArray<ON_Mesh> meshes;
    if (KorOBJ::OBJToMesh(path, meshes) && meshes.Count() > 0)
        KorOBJ::MeshToOBJ(meshes, CString(L"/dev/null"), 0, 0);
    return 0;
}
