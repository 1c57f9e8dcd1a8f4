// Reads arbitrary bytes as a G-code program, and feeds them to a program object as one line.
#include <cstdint>
#include <string>

#include "../common/MemoryFile.h"
#include "KorNC.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ON_CurveArray curves;
    const CString path = fuzz::MemoryFile(data, size);
    if (!path.IsEmpty())
        KorNC::Read(path, curves);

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
