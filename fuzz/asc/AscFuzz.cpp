// Reads arbitrary bytes as an ESRI ASCII grid.
#include <cstdint>
#include <string>
#include <sys/mman.h>
#include <unistd.h>

#include "KorDEM.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // One in-memory file for the whole run, named through /proc.
    static const int fd = memfd_create("asc-input", 0);
    if (fd < 0 || ftruncate(fd, 0) != 0 || pwrite(fd, data, size, 0) != static_cast<ssize_t>(size))
        return 0;
    int rows = 0, columns = 0;
    ON_3dPointArray points;
    KorDEM::DEMToPointMatrix(CString(("/proc/self/fd/" + std::to_string(fd)).c_str()), rows, columns, points);
    return 0;
}
