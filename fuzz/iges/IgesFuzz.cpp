// Reads arbitrary bytes as an IGES file and writes what it finds as a 3DM file.
#include "../common/MemoryFile.h"
#include "KorIGES.h"

#include <unistd.h>

namespace {

// B-spline surfaces as breps, as a program that links the library may choose.
struct KorIGESBreps : KorIGES
{
    KorIGESBreps() { m_surfacesAsMesh = 0; }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const CString path = fuzz::MemoryFile(data, size);
    if (path.IsEmpty())
        return 0;
    static const CString output = [] {
        CString name;
        name.Format(L"/tmp/fuzz-iges-%d.3dm", static_cast<int>(getpid()));
        return name;
    }();
    // Inputs of odd size take the brep road.
    KorIGES meshes;
    KorIGESBreps breps;
    KorIGES& iges = size % 2 ? static_cast<KorIGES&>(breps) : meshes;
    iges.IGESTo3DM(path, output, 4);
    _wunlink(output);
    return 0;
}
