// Text-mode line reading and formatted writing of a 50 MB CRLF file of
// coordinates, timed against glibc's own stdio doing the same job on the
// same bytes (fgets with no line-end translation; fprintf in the C locale)
// and against Python's universal-newline text reading; prints the ratios.
#include "mfc.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include <unistd.h>

#include "BenchClock.h"

namespace {

constexpr int kLines = 1500000;
constexpr int kRuns = 3;

double Median(const std::function<void()>& job)
{
    return bench::MedianSeconds(job, kRuns);
}

// Gives reproducible coordinates between -500 and about 500: the remainder is 0 to 1000002,
// divided by 1000 and shifted, so Value(1, 0) is 7919 / 1000 - 500 = -492.081. The product is
// taken in int64_t because i reaches 1,500,000 and 1,500,000 × 7919 overflows int.
double Value(int i, int k)
{
    return (int64_t{i} * 7919 + k * 104729) % 1000003 / 1000.0 - 500.0;
}

} // namespace

int main()
{
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("textmode-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    std::string file = (dir / "points.txt").string();
    // _wfopen takes a wide path, so the UTF-8 temporary path is decoded once.
    CString wideFile(Utf8::Decode(file).c_str());

    double write = Median([&] {
        FILE* out = _wfopen(wideFile, L"wt");
        for (int i = 0; i < kLines; ++i)
            fwprintf(out, L"vertex %f %f %f\r\n", Value(i, 0), Value(i, 1), Value(i, 2));
        fclose(out);
    });
    double writePeer = Median([&] {
        // Each write run replaces the file; the glibc runs come last, so both readers read the
        // bytes fprintf wrote.
        FILE* out = fopen(file.c_str(), "w");
        for (int i = 0; i < kLines; ++i)
            fprintf(out, "vertex %f %f %f\r\n", Value(i, 0), Value(i, 1), Value(i, 2));
        fclose(out);
    });

    size_t characters = 0, bytes = 0;
    double read = Median([&] {
        FILE* in = _wfopen(wideFile, L"rt");
        wchar_t line[256];
        characters = 0;
        // Every line is far shorter than 256 characters, so each call returns exactly one whole
        // line.
        while (fgetws(line, 256, in))
            characters += wcslen(line);
        fclose(in);
    });
    double readPeer = Median([&] {
        FILE* in = fopen(file.c_str(), "r");
        char line[256];
        bytes = 0;
        // fgets keeps each line's CR, so bytes counts both characters of every CRLF.
        while (fgets(line, 256, in))
            bytes += std::char_traits<char>::length(line);
        fclose(in);
    });
    // Python's newline=None turns each CRLF into one newline; the script prints only its elapsed
    // seconds, which are scanned below.
    std::string python =
        "/usr/bin/python3 -c \"import sys,time\nt=time.perf_counter()\nn=sum(len(l) for l in "
        "open(sys.argv[1],encoding='utf-8',newline=None))\nprint(time.perf_counter()-t)\" " +
        file;
    std::string pythonOut;
    double readPython = 0;
    // A failed or unreadable Python run leaves readPython at 0, and its line is then left out of
    // the report.
    if (!bench::CommandOutput(python, pythonOut) || std::sscanf(pythonOut.c_str(), "%lf", &readPython) != 1)
        readPython = 0;
    std::filesystem::remove_all(dir);

    std::printf("write %d lines: fwprintf %.3f s, glibc fprintf %.3f s, ratio %.2f\n", kLines, write,
                writePeer, write / writePeer);
    std::printf(
        "read  %d lines: text-mode fgetws %.3f s, glibc fgets (no CRLF translation) %.3f s, ratio %.2f\n",
        kLines, read, readPeer, read / readPeer);
    if (readPython > 0)
        std::printf("read  %d lines: text-mode fgetws %.3f s, Python text mode %.3f s, ratio %.2f\n", kLines,
                    read, readPython, read / readPython);
    // Text-mode reading drops one character per line, the CR, so the counts must differ by exactly
    // kLines; otherwise the exit status is 1.
    return characters + kLines == bytes ? 0 : 1;
}
