// Reads arbitrary bytes as an HP-GL plot (through the temporary command file), as one command line,
// and as coordinates for the writer.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "KorHPGL.h"

namespace {

// A private folder per process for the plot and the command file, removed at exit.
const std::string& ScratchFolder()
{
    static const std::string folder = [] {
        std::string pattern = "/tmp/fuzz_hpgl.XXXXXX";
        const char* made = mkdtemp(pattern.data());
        return std::string(made ? made : "/tmp");
    }();
    static const int removal = std::atexit([] {
        if (folder != "/tmp")
            std::filesystem::remove_all(folder);
    });
    (void)removal;
    return folder;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string& folder = ScratchFolder();
    setenv("temp", folder.c_str(), 1);
    const std::string plot = folder + "/in.plt";
    {
        std::ofstream out(plot, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    ON_ClassArray<ON_Line> lines;
    ON_ClassArray<ON_Circle> circles;
    KorHPGL::Read(CString(plot.c_str()), 0, lines, circles);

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
