// Reads arbitrary bytes as a G-code program, and feeds them to a program object as one line.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>

#include "KorNC.h"

namespace {

// The reader takes a file name: the bytes go through one scratch file per process, removed at exit.
const std::string& ScratchPath()
{
    static const std::string path = "/tmp/fuzz_gcode." + std::to_string(getpid()) + ".nc";
    // Registered once the name exists, so it runs before the name is destroyed.
    static const int removal = std::atexit([] { std::remove(path.c_str()); });
    (void)removal;
    return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string& path = ScratchPath();
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    ON_CurveArray curves;
    KorNC::Read(CString(path.c_str()), curves);

    // Any characters as one line, wide values included.
    std::wstring line(data, data + size);
    for (wchar_t& c : line) {
        if (c == L'\0')
            c = L' ';
    }
    KorNC program;
    program.ProcessLine(line.c_str(), curves);
    return 0;
}
