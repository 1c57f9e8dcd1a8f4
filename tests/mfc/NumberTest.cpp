/*
 * Checks the wide number parsers and string helpers. _wtoi and its relatives read the leading
 * number and saturate at their type's limits, and _wtof accepts decimal notation only. swscanf
 * writes no more than each array target holds, and it can also fill a CString. wcstok works in its
 * two-argument form, and _wsplitpath fills CString parts of any length.
 */
#include "CStringPrinter.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

namespace {

TEST(Numbers, WtoiReadsTheLeadingNumberAndSaturates)
{
    // Leading whitespace and a sign are skipped and reading stops at the first non-digit; values
    // out of range clamp to INT_MAX or INT_MIN, and leading zeros do not count toward overflow.
    struct Case
    {
        const wchar_t* text;
        int expected;
    } cases[] = {
        {L"42", 42},
        {L"  \t-3", -3},
        {L"7/3/2", 7},
        {L"+12x", 12},
        {L"x", 0},
        {L"", 0},
        {L"-", 0},
        {L"2147483647", INT_MAX},
        {L"2147483648", INT_MAX},
        {L"99999999999", INT_MAX},
        {L"-2147483648", INT_MIN},
        {L"-99999999999999999999999", INT_MIN},
        {L"000000000000000000000000012", 12},
    };
    for (const auto& c : cases)
        EXPECT_EQ(_wtoi(c.text), c.expected) << c.text;
    EXPECT_EQ(_wtoi(nullptr), 0);
    // _wtol is expected to saturate at the 32-bit limit.
    EXPECT_EQ(_wtol(L"99999999999"), INT32_MAX);
    EXPECT_EQ(_wtol(L"        "), 0);
    // One below INT64_MIN clamps to INT64_MIN.
    EXPECT_EQ(_wtoi64(L"-9223372036854775809"), INT64_MIN);
}

TEST(Numbers, WtofIsDecimalOnly)
{
    // Hex, inf and nan read as 0 because only decimal forms are parsed; an exponent marker with no
    // digits is dropped, so "1e" reads 1, and a comma ends the number.
    struct Case
    {
        const wchar_t* text;
        double expected;
    } cases[] = {
        {L"12.5", 12.5}, {L"-3.75e2", -375.0}, {L" .5", 0.5}, {L"1e", 1.0}, {L"0X10", 0.0},
        {L"inf", 0.0},   {L"nan", 0.0},        {L"", 0.0},    {L"5.", 5.0}, {L"1,5", 1.0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(_wtof(c.text), c.expected) << c.text;
    EXPECT_TRUE(std::isinf(_wtof(L"1e999")));
}

TEST(Numbers, SwscanfFillsBoundedTargets)
{
    wchar_t first[24], second[12];
    float x = -1, y = -1, z = -1;
    // Each %f converts into a float, and "2e1" gives 20.
    int n = swscanf(L"facet normal 0.5 -1 2e1", L"%s %s %f %f %f", first, second, &x, &y, &z);
    EXPECT_EQ(n, 5);
    EXPECT_STREQ(first, L"facet");
    EXPECT_STREQ(second, L"normal");
    EXPECT_EQ(x, 0.5f);
    EXPECT_EQ(y, -1.0f);
    EXPECT_EQ(z, 20.0f);

    // A word longer than its buffer is cut, never written past the end.
    wchar_t small[4];
    double v = 0;
    // small holds four wide characters, so %s stores "ver" and its terminator; the rest of the
    // word is still consumed, so %lf then reads 3.5.
    EXPECT_EQ(swscanf(L"verylongword 3.5", L"%s %lf", small, &v), 2);
    EXPECT_STREQ(small, L"ver");
    EXPECT_EQ(v, 3.5);

    // A field that does not scan leaves its target unchanged and the count short.
    double a = 9, b = 9, c = 9;
    wchar_t tag[8];
    // "x" fails for %lf, so scanning stops after two fields and b and c keep 9.
    EXPECT_EQ(swscanf(L"v 1 x 3", L"%s %lf %lf %lf", tag, &a, &b, &c), 2);
    EXPECT_EQ(a, 1.0);
    EXPECT_EQ(b, 9.0);
    // Input of whitespace only returns EOF, not 0.
    EXPECT_EQ(swscanf(L"   ", L"%s", tag), EOF);

    CString word;
    int count = 0;
    // A CString pointer is accepted as a %s target.
    EXPECT_EQ(swscanf(L"ncols 12", L"%s %d", &word, &count), 2);
    EXPECT_EQ(word, L"ncols");
    EXPECT_EQ(count, 12);
}

TEST(Numbers, WcstokTwoArgumentForm)
{
    wchar_t line[] = L";;1;2,,3 ";
    std::vector<std::wstring> tokens;
    // Leading and repeated delimiters are skipped, and the trailing space ends the last token.
    for (wchar_t* t = wcstok(line, L";, "); t; t = wcstok(nullptr, L";, "))
        tokens.emplace_back(t);
    EXPECT_EQ(tokens, (std::vector<std::wstring>{L"1", L"2", L"3"}));
    // Once the tokens are used up, a null first argument still returns null.
    EXPECT_EQ(wcstok(nullptr, L";"), nullptr);
}

TEST(Paths, SplitPathIntoStrings)
{
    // The extension starts at the last dot of the file name, so "part.tar.gz" keeps ".tar" in the
    // name and ".hidden" is all extension; dots in directory names do not count.
    struct Case
    {
        const wchar_t* path;
        const wchar_t *dir, *name, *ext;
    } cases[] = {
        {L"/out/my part.obj", L"/out/", L"my part", L".obj"},
        {L"part.tar.gz", L"", L"part.tar", L".gz"},
        {L"/a.b/noext", L"/a.b/", L"noext", L""},
        {L"/folder/", L"/folder/", L"", L""},
        {L".hidden", L"", L"", L".hidden"},
        {L"", L"", L"", L""},
    };
    for (const auto& c : cases) {
        // drive starts as "x" so that the test shows it is cleared, since these paths have no
        // drive.
        CString drive(L"x"), dir, name, ext;
        _wsplitpath(c.path, &drive, &dir, &name, &ext);
        EXPECT_TRUE(drive.IsEmpty());
        EXPECT_EQ(dir, c.dir) << c.path;
        EXPECT_EQ(name, c.name) << c.path;
        EXPECT_EQ(ext, c.ext) << c.path;
    }
    // No part is cut however long it is.
    CString longName(L'n', 5000), name;
    // Null pointers skip the parts that are not wanted.
    _wsplitpath(CString(L"/x/") + longName + L".stl", nullptr, nullptr, &name, nullptr);
    EXPECT_EQ(name.GetLength(), 5000);
}

} // namespace
