/*
 * Checks CString::Format and the wide printf and scanf helpers against the C library. %s takes
 * wide strings and %S or %hs narrow ones. Numbers must match snprintf over many random values, and
 * the decimal point stays '.' under a decimal-comma locale. Arguments that are missing or do not
 * fit their conversion are never read; the conversion text is left as written. The bounded-buffer
 * functions cut their output to fit.
 */
#include "CStringPrinter.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <climits>
#include <cmath>
#include <cstring>
#include <random>

namespace {

struct FormatCase
{
    const wchar_t* format;
    std::wstring expected;
};

// Forwards each argument to CString::Format on a fresh string and returns the result as a
// std::wstring for comparison.
template <class... Args> std::wstring Fmt(const wchar_t* format, const Args&... args)
{
    CString s;
    s.Format(format, args...);
    return s.str();
}

TEST(Format, StringsKeepTheWideFormatMeaning)
{
    CString name(L"Bracket");
    const char* narrow = "caf\xc3\xa9";
    EXPECT_EQ(Fmt(L"%s\\KorTemp.stl", name), L"Bracket\\KorTemp.stl");
    // %S and %hs both decode the same narrow UTF-8 bytes, while %s and %ls take wide strings.
    EXPECT_EQ(Fmt(L"%s|%S|%hs|%ls", L"w", narrow, narrow, L"l"), L"w|caf\u00e9|caf\u00e9|l");
    EXPECT_EQ(Fmt(L"[%-6s][%6s][%.3s]", L"ab", L"ab", L"abcdef"), L"[ab    ][    ab][abc]");
    EXPECT_EQ(Fmt(L"%s", static_cast<const wchar_t*>(nullptr)), L"(null)");
    // %C prints the narrow char 'y' as wide text.
    EXPECT_EQ(Fmt(L"%c%C", L'x', 'y'), L"xy");
}

TEST(Format, NumbersAsTheCRunTimeHasThem)
{
    EXPECT_EQ(Fmt(L"%f %f %f", 0.1, 1.23456789, static_cast<double>(0.1f)), L"0.100000 1.234568 0.100000");
    EXPECT_EQ(Fmt(L"%f", -1e-7), L"-0.000000");
    EXPECT_EQ(Fmt(L"%f", 1e20), L"100000000000000000000.000000");
    EXPECT_EQ(Fmt(L"%g %e %.2f %8.3f|", 0.5, 1234.5, 2.345, 3.14159), L"0.5 1.234500e+03 2.35    3.142|");
    EXPECT_EQ(Fmt(L"%3d|%-4d|%05d|%+d|%x|%X|%o", 62, 7, 42, 5, 255, 255, 8), L" 62|7   |00042|+5|ff|FF|10");
    // -1 under %x shows as the 32-bit ffffffff.
    EXPECT_EQ(Fmt(L"%d %x", -1, -1), L"-1 ffffffff");
    EXPECT_EQ(Fmt(L"%d %lld %I64d", 9000000000L, -9000000000LL, 1LL << 40),
              L"9000000000 -9000000000 1099511627776");
    // %hd cuts the value to 16 bits: 70000 - 65536 = 4464.
    EXPECT_EQ(Fmt(L"%hd %u", 70000, 4000000000u), L"4464 4000000000");
    // Width and precision come from the arguments: width 4 pads 7 to "   7", and precision 2 gives
    // "1.00".
    EXPECT_EQ(Fmt(L"%*d|%.*f|%%", 4, 7, 2, 1.0), L"   7|1.00|%");
    // An int given to %f is expected to print as 3.000000.
    EXPECT_EQ(Fmt(L"%f", 3), L"3.000000");
}

TEST(Format, NumbersMatchTheCLibraryOnManyValues)
{
    // The fixed seed keeps the 20000 values the same on every run. Odd iterations replace the raw
    // bit pattern, which may be NaN, infinite or denormal, with an integer in -1000000..999999
    // divided by a power of ten from 10^0 to 10^8.
    std::mt19937_64 random(7);
    const char* formats[] = {"%f", "%.3f", "%.0f", "%e", "%.10e", "%g", "%.12g",
                             "%E", "%G",   "%F",   "%d", "%u",    "%x"};
    for (int i = 0; i < 20000; ++i) {
        uint64_t bits = random();
        double value;
        std::memcpy(&value, &bits, sizeof value);
        if (i % 2)
            value = static_cast<double>(static_cast<int64_t>(bits % 2000000) - 1000000) /
                    std::pow(10.0, bits % 9);
        int64_t integer = static_cast<int64_t>(bits);
        for (const char* format : formats) {
            char expected[512];
            bool isInteger = format[1] == 'd' || format[1] == 'u' || format[1] == 'x';
            std::wstring wide(format, format + std::strlen(format));
            // Integer formats get "ll" inserted after '%', so "%x" becomes "%llx" and snprintf
            // reads the full int64_t; Fmt gets the format unchanged and is expected to print the
            // same 64-bit value.
            std::string narrowFormat = std::string(format).insert(1, isInteger ? "ll" : "");
            if (isInteger)
                std::snprintf(expected, sizeof expected, narrowFormat.c_str(), integer);
            else
                std::snprintf(expected, sizeof expected, format, value);
            std::wstring got = isInteger ? Fmt(wide.c_str(), integer) : Fmt(wide.c_str(), value);
            ASSERT_EQ(Utf8::Encode(got), expected) << format << " of bits " << bits;
        }
    }
}

TEST(Format, NumbersIgnoreTheProcessLocale)
{
    // A locale with a decimal comma, built for this test where the machine
    // has the locale sources.
    kortest::ScratchDir dir;
    auto built =
        kortest::RunCommand({"localedef", "-i", "de_DE", "-f", "UTF-8", (dir / "de_DE.UTF-8").string()});
    // LOCPATH and the LC_NUMERIC locale are saved here and restored below, so later tests run in
    // the original locale.
    const char* previousPath = std::getenv("LOCPATH");
    std::string restorePath = previousPath ? previousPath : "";
    setenv("LOCPATH", dir.path().c_str(), 1);
    std::string restore = std::setlocale(LC_NUMERIC, nullptr);
    // comma is true only when the built locale loads and its decimal point really is ','.
    // Otherwise the checks still run in the current locale, and the test is then reported as
    // skipped.
    bool comma = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") && *std::localeconv()->decimal_point == ',';
    EXPECT_EQ(Fmt(L"%f %g %.1e", 1.5, 2.25, 1000.0), L"1.500000 2.25 1.0e+03");
    EXPECT_EQ(_wtof(L"1.5"), 1.5);
    float x = 0;
    EXPECT_EQ(swscanf(L"2.5", L"%f", &x), 1);
    EXPECT_EQ(x, 2.5f);
    std::setlocale(LC_NUMERIC, restore.c_str());
    if (previousPath)
        setenv("LOCPATH", restorePath.c_str(), 1);
    else
        unsetenv("LOCPATH");
    if (!comma)
        GTEST_SKIP() << "no decimal-comma locale could be built (" << built.err
                     << "); checked in the C locale";
}

TEST(Format, MissingOrMistypedArgumentsAreNeverRead)
{
    // A '%' in an argument is text, never a format.
    CString path(L"C:/parts/100%s_%d_%n.stl");
    // The '%' sequences inside the argument's text are copied, not interpreted.
    EXPECT_EQ(Fmt(L"Error loading %s", path), L"Error loading C:/parts/100%s_%d_%n.stl");
    const FormatCase cases[] = {
        {L"%s and %s", L"one and %s"}, {L"%d", L"%d"}, {L"%n", L"%n"}, {L"50%", L"50%"}, {L"%q", L"%q"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Fmt(c.format, L"one"), c.expected) << c.format;
    // A double given for %d leaves the whole format text as it stands, and no argument is read.
    EXPECT_EQ(Fmt(L"%d vertices, %s", 3.5, 7), L"%d vertices, %s");
    // A conversion past the last argument is left as written.
    EXPECT_EQ(Fmt(L"%d and %d", 1), L"1 and %d");
}

TEST(Format, AppendFormatAndArgumentLists)
{
    CString s(L"a");
    s.AppendFormat(L"-%d", 1);
    s.AppendFormat(L"-%s", CString(L"b"));
    EXPECT_EQ(s, L"a-1-b");
    CString v;
    v.FormatV(L"%s=%d", {FormatArg(L"x"), FormatArg(2)});
    EXPECT_EQ(v, L"x=2");
}

TEST(Format, BoundedBufferFormattingCutsInsteadOfOverrunning)
{
    wchar_t name[6];
    // _swprintf takes its bound from the six-element array and returns the number of characters
    // written.
    EXPECT_EQ(_swprintf(name, L"%d", 255), 3);
    EXPECT_STREQ(name, L"255");
    // "Layer 12345" does not fit in six elements, so the output is cut to the five characters
    // "Layer" plus the terminator.
    _swprintf(name, L"Layer %d", 12345);
    EXPECT_STREQ(name, L"Layer");
    wchar_t error[16];
    // With room for 16 elements including the terminator, the text is cut to the 15 characters
    // "Error loading L" and -1 is returned.
    EXPECT_EQ(swprintf(error, 16, L"Error loading %s", CString(L"Lamellon80Ux64.dll")), -1);
    EXPECT_STREQ(error, L"Error loading L");
    EXPECT_EQ(swprintf(error, 16, L"%s", L"ok"), 2);
    // A size of zero makes swprintf return -1.
    EXPECT_EQ(swprintf(error, 0, L"%s", L"ok"), -1);
}

} // namespace
