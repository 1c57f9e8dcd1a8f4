// Reads arbitrary bytes as an OBJ file with both readers, and writes what
// was read back out with materials.
#include <cstdint>
#include <string>
#include <sys/mman.h>
#include <unistd.h>

#include "KorOBJ.h"

namespace {

// One in-memory file for the whole run, named through /proc.
int InputFile()
{
    static const int fd = memfd_create("obj-input", 0);
    return fd;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const int fd = InputFile();
    if (fd < 0 || ftruncate(fd, 0) != 0 || pwrite(fd, data, size, 0) != static_cast<ssize_t>(size))
        return 0;
    const CString path(("/proc/self/fd/" + std::to_string(fd)).c_str());

    ON_Mesh mesh;
    if (KorOBJ::OBJToMesh(path, mesh))
        KorOBJ::MeshToOBJ(mesh, CString(L"/dev/null"), 0);
    ON_ClassArray<ON_Mesh> meshes;
    if (KorOBJ::OBJToMesh(path, meshes) && meshes.Count() > 0)
        KorOBJ::MeshToOBJ(meshes, CString(L"/dev/null"), 0, 0);
    return 0;
}
