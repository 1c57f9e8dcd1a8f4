// Writing point text files: the exact text, empty input, and failures.
#include <csignal>
#include <filesystem>
#include <sys/resource.h>

#include "KorTXT.h"
#include "TestSupport.h"

namespace {

// Each case checks the file byte for byte: six decimals per coordinate, the separator exactly as
// given, one newline per point, and an empty file for no points.
TEST(KorTXTWrite, OneLinePerPointWithTheSeparator)
{
    struct Case
    {
        const char* name;
        const wchar_t* separator;
        std::vector<ON_3dPoint> points;
        std::string text;
    };
    // -0.0000004 rounds to -0.000000 and keeps its sign; 1e7 prints in full as 10000000.000000.
    const Case cases[] = {
        {"comma and blank",
         L", ",
         {{1, 2, 3}, {4, 5, 6}},
         "1.000000, 2.000000, 3.000000\n4.000000, 5.000000, 6.000000\n"},
        {"rounded to six decimals, no exponent",
         L" ",
         {{1.23456789, -0.0000004, 1e7}},
         "1.234568 -0.000000 10000000.000000\n"},
        {"tab", L"\t", {{-1.5, 0, 2}}, "-1.500000\t0.000000\t2.000000\n"},
        {"empty array", L",", {}, ""},
    };
    kortest::ScratchDir dir;
    for (const Case& c : cases) {
        ON_3dPointArray points;
        for (const ON_3dPoint& p : c.points)
            points.Append(p);
        const auto path = dir / "out.txt";
        // The same path is reused, so each write must truncate the previous case's longer text;
        // the last case expects an empty file.
        ASSERT_EQ(KorTXT::Write(points, CString(path.c_str()), c.separator), 1) << c.name;
        EXPECT_EQ(kortest::ReadFile(path), c.text) << c.name;
    }
}

TEST(KorTXTWrite, WhatIsWrittenReadsBack)
{
    kortest::ScratchDir dir;
    ON_3dPointArray points;
    // Halves, quarters and multiples of 1000 are exact at six decimals, so the points read back
    // compare equal without tolerance.
    for (int i = 0; i < 500; ++i)
        points.Append(ON_3dPoint(i * 0.5, -i * 0.25, i * 1000.0));
    const CString path((dir / "back.txt").c_str());
    ASSERT_EQ(KorTXT::Write(points, path, L";"), 1);
    ON_ClassArray<Kor3dPoint> read;
    // The ';' written as separator is the only delimiter given to the read.
    ASSERT_EQ(KorTXT::Read(path, 0, L";", &read), 1);
    ASSERT_EQ(read.Count(), points.Count());
    for (int i = 0; i < points.Count(); ++i)
        EXPECT_EQ(read[i].m_point, points[i]) << i;
}

TEST(KorTXTWrite, FailuresLeaveNoFileAndSayWhy)
{
    kortest::ScratchDir dir;
    ON_3dPointArray points;
    points.Append(ON_3dPoint(1, 2, 3));
    // A folder that does not exist: the file cannot be created.
    KorTXT::SetError(L"");
    EXPECT_EQ(KorTXT::Write(points, CString((dir / "no" / "p.txt").c_str()), L","), 0);
    EXPECT_EQ(KorTXT::GetError(), CString(L"Unable to write to file"));

    // A full device: the write fails after the open and is not reported as
    // written.
    if (FILE* full = fopen("/dev/full", "w")) {
        fclose(full);
        KorTXT::SetError(L"");
        EXPECT_EQ(KorTXT::Write(points, L"/dev/full", L","), 0);
        EXPECT_EQ(KorTXT::GetError(), CString(L"Unable to write to file"));
    }

    // A file that cannot grow past 4 kB: the partial file is removed.
    ON_3dPointArray many;
    // Every line is at least 27 bytes ('0.000000 0.000000 0.000000' plus a newline), so 1000 lines
    // go well past the 4096-byte limit set below.
    for (int i = 0; i < 1000; ++i)
        many.Append(ON_3dPoint(i, i, i));
    const auto path = dir / "cut.txt";
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    // With SIGXFSZ ignored, a write past the size limit fails with an error instead of ending the
    // process.
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    const rlimit small{4096, old.rlim_max};
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const int result = KorTXT::Write(many, CString(path.c_str()), L" ");
    // Limit and handler are restored straight after the call, before any check, so a failing
    // expectation cannot leave them changed for later tests.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, previous);
    EXPECT_EQ(result, 0);
    EXPECT_FALSE(std::filesystem::exists(path));
}

} // namespace
