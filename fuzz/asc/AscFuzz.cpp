// Reads arbitrary bytes as an ESRI ASCII grid.
#include "../common/MemoryFile.h"
#include "KorDEM.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const CString path = fuzz::MemoryFile(data, size);
    if (path.IsEmpty())
        return 0;
    int rows = 0, columns = 0;
    ON_3dPointArray points;
    KorDEM::DEMToPointMatrix(path, rows, columns, points);
    return 0;
}
