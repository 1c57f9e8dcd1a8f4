// Reads arbitrary bytes as an HP-GL plot (through a temporary command file), as one command line,
// and as coordinates for the writer.
#include <cstdint>
#include <cstring>
#include <string>

#include "../common/MemoryFile.h"
#include "KorHPGL.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The command file of every read is its own and removed afterwards.
    ON_ClassArray<ON_Line> lines;
    ON_ClassArray<ON_Circle> circles;
    const CString plot = fuzz::MemoryFile(data, size);
    if (!plot.IsEmpty())
        KorHPGL::Read(plot, 0, lines, circles);

    std::wstring line(data, data + size);
    double values[KorHPGL::MaxPoints];
    int count = 0;
    KorHPGL::GetPoints(line.data(), values, count);

    // The bytes as segments of any doubles, infinities and NaNs included.
    if (KorHPGL::BeginWrite(CString(L"/dev/null"))) {
        double v[4];
        for (size_t at = 0; at + sizeof v <= size; at += sizeof v) {
            std::memcpy(v, data + at, sizeof v);
            KorHPGL::DrawLine(v[0], v[1], v[2], v[3]);
        }
        KorHPGL::EndWrite();
    }
    return 0;
}
