// Reads arbitrary bytes as an STL file, in both forms, and writes what was
// read back out in both types.
#include <cstdint>
#include <string>
#include <sys/mman.h>
#include <unistd.h>

#include "KorSTL.h"

namespace {

// One in-memory file for the whole run, named through /proc.
int InputFile()
{
    static const int fd = memfd_create("stl-input", 0);
    return fd;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const int fd = InputFile();
    if (fd < 0 || ftruncate(fd, 0) != 0 || pwrite(fd, data, size, 0) != static_cast<ssize_t>(size))
        return 0;
    const CString path(("/proc/self/fd/" + std::to_string(fd)).c_str());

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
