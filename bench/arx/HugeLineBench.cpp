// The peak memory of reading one huge line: a drawing with a 64 MiB layer
// name or a 256 MiB text value, and a script reply of 64 MiB or 256 MiB.
// Each line is refused once it is longer than the longest line allowed, so
// the peak should stay near that of reading a small file, whatever the
// line's size. There is no peer: the figures stand beside the baseline.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "AcDbDatabase.h"
#include "ArxConsole.h"
#include "BenchClock.h"
#include "DxfDrawingReader.h"

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kMiB = std::size_t(1) << 20;

// Writes head, then size bytes of 'x', then tail.
void WriteHuge(const fs::path& file, const std::string& head, std::size_t size, const std::string& tail)
{
    std::ofstream out(file, std::ios::binary);
    out << head;
    const std::string chunk(kMiB, 'x');
    for (std::size_t left = size; left > 0; left -= std::min(left, kMiB))
        out.write(chunk.data(), static_cast<std::streamsize>(std::min(left, kMiB)));
    out << tail;
}

double DrawingPeak(const fs::path& file)
{
    return bench::PeakMiB([&] {
        AcDbDatabase db;
        DxfDrawingReader::readFile(db, file.string());
    });
}

double ReplyPeak(const fs::path& file)
{
    return bench::PeakMiB([&] {
        std::ifstream script(file, std::ios::binary);
        ArxConsole console;
        console.setInput(&script);
        std::wstring reply;
        while (console.ask(L"Save As: ", reply, ArxConsole::Asker::Dialog, L"Save As") ==
               ArxConsole::Reply::Line) {
        }
    });
}

} // namespace

int main()
{
    const fs::path file = fs::temp_directory_path() / ("huge_line_bench_" + std::to_string(getpid()));
    const std::string section = "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n0\nLAYER\n2\n";
    const std::string end = "\n70\n0\n62\n7\n0\nENDTAB\n0\nENDSEC\n0\nEOF\n";

    WriteHuge(file, section, 16, end);
    std::printf("drawing with a 16-byte layer name: peak %.1f MiB\n", DrawingPeak(file));
    WriteHuge(file, section, 64 * kMiB, end);
    std::printf("drawing with a 64 MiB layer name: peak %.1f MiB\n", DrawingPeak(file));
    WriteHuge(file, "0\nSECTION\n2\nENTITIES\n0\nTEXT\n1\n", 256 * kMiB, "\n0\nENDSEC\n0\nEOF\n");
    std::printf("drawing with a 256 MiB TEXT value: peak %.1f MiB\n", DrawingPeak(file));

    WriteHuge(file, "", 16, "\n");
    std::printf("script with a 16-byte reply: peak %.1f MiB\n", ReplyPeak(file));
    for (const std::size_t size : {64 * kMiB, 256 * kMiB}) {
        WriteHuge(file, "", size, "\n");
        std::printf("script with a %zu MiB reply: peak %.1f MiB\n", size / kMiB, ReplyPeak(file));
    }
    fs::remove(file);
    return 0;
}
