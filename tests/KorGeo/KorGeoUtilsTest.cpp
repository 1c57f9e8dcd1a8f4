/*
 * Tests two text helpers. StringToDouble reads the leading decimal number of a wide string and
 * gives 0 when there is none. SubString copies an inclusive index range into a caller's buffer of
 * SubStringCapacity elements. The number cases cover leading blanks and signs, D or d as an
 * exponent letter, no hexadecimal, inf or nan, overflow to infinity and underflow to zero; the
 * substring cases cover clamping of the range and cutting it to the buffer.
 */
#include "KorGeoUtils.h"

#include <cmath>
#include <limits>
#include <string>

#include <gtest/gtest.h>

namespace {

// One input text with the exact double it must parse to; EXPECT_EQ compares exactly, so 0.1 must
// come out as the nearest double.
struct NumberCase
{
    const wchar_t* text;
    double expected;
};

TEST(KorGeoUtilsTest, StringToDoubleReadsTheLeadingDecimalNumber)
{
    const NumberCase cases[] = {
        {L"12.5", 12.5},
        {L"-3.75e2", -375.0},
        {L"  \t+7", 7.0},
        {L"1.5D2", 150.0}, // IGES exponent letter
        {L"1.5d-2", 0.015},
        {L".5", 0.5},
        {L"-.25x", -0.25},
        {L"5.", 5.0},
        {L"10Y5", 10.0},  // G-code: the text after a letter
        {L"0X10Y5", 0.0}, // never hexadecimal
        {L"0x1p3", 0.0},
        {L"1e", 1.0}, // an exponent mark without digits is not part of the number
        {L"1e+", 1.0},
        {L"2E+3,4", 2000.0},
        {L"0.1", 0.1}, // correctly rounded
        {L"123456789012345678901234567890", 123456789012345678901234567890.0},
    };
    for (const NumberCase& c : cases)
        EXPECT_EQ(KorGeoUtils::StringToDouble(c.text), c.expected) << std::wstring(c.text).size();
}

TEST(KorGeoUtilsTest, StringToDoubleGivesZeroWithoutANumber)
{
    const wchar_t* texts[] = {L"",    L"   ", L"abc",      L"-",  L"+.", L".",
                              L"inf", L"nan", L"infinity", L"e5", L"D2"};
    for (const wchar_t* text : texts)
        EXPECT_EQ(KorGeoUtils::StringToDouble(text), 0.0);
    // A null pointer is read like a text without a number.
    EXPECT_EQ(KorGeoUtils::StringToDouble(nullptr), 0.0);
}

TEST(KorGeoUtilsTest, StringToDoubleOverflowAndUnderflow)
{
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(KorGeoUtils::StringToDouble(L"1e400"), inf);
    EXPECT_EQ(KorGeoUtils::StringToDouble(L"-1D99999999999999999999"), -inf);
    EXPECT_EQ(KorGeoUtils::StringToDouble(L"1e-400"), 0.0);
    // 4.9e-324 rounds to the smallest subnormal double, so the parse keeps gradual underflow
    // instead of flushing to zero.
    EXPECT_EQ(KorGeoUtils::StringToDouble(L"4.9e-324"), std::numeric_limits<double>::denorm_min());
}

TEST(KorGeoUtilsTest, StringToDoubleReadsLongNumbers)
{
    // Longer than any small fixed buffer: many leading zeros and digits.
    const std::wstring text = L"0." + std::wstring(500, L'0') + L"15e502";
    // The 500 zeros put the digits 15 at 15 × 10^-502, and e502 lifts them back: 15 × 10^-502 ×
    // 10^502 = 15.
    EXPECT_DOUBLE_EQ(KorGeoUtils::StringToDouble(text.c_str()), 15.0);
}

struct SubStringCase
{
    const wchar_t* text;
    int start;
    int end;
    const wchar_t* expected;
};

TEST(KorGeoUtilsTest, SubStringCopiesARangeWithinTheText)
{
    // start and end are inclusive: 3..4 of G1X10Y5 gives "10", 0..0 gives one character, end below
    // start gives nothing, and a negative start counts from 0, so -5..1 of "abc" gives "ab".
    const SubStringCase cases[] = {
        {L"G1X10Y5", 1, 20, L"1X10Y5"},                                            // range runs past the end
        {L"G1X10Y5", 3, 4, L"10"},      {L"abc", 0, 0, L"a"}, {L"abc", 2, 1, L""}, // empty range
        {L"abc", 3, 10, L""},                                                      // starts at the terminator
        {L"abc", 50, 60, L""},                                                     // starts beyond the text
        {L"abc", -5, 1, L"ab"},         {L"", 0, 20, L""},
    };
    for (const SubStringCase& c : cases) {
        // The buffer is not initialised on each pass, so an expected empty result also checks that
        // a terminator is written.
        wchar_t out[KorGeoUtils::SubStringCapacity];
        KorGeoUtils::SubString(c.text, c.start, c.end, out);
        EXPECT_EQ(std::wstring(out), std::wstring(c.expected)) << c.start << ".." << c.end;
    }
}

TEST(KorGeoUtilsTest, SubStringNeverWritesPastItsBuffer)
{
    const std::wstring text(1000, L'7');
    // A guard element after the buffer must stay untouched.
    wchar_t out[KorGeoUtils::SubStringCapacity + 1];
    out[KorGeoUtils::SubStringCapacity] = L'#';
    KorGeoUtils::SubString(text.c_str(), 0, 999, out);
    // Of the 1000 characters on offer only SubStringCapacity - 1 are copied, which leaves the last
    // element for the terminator.
    EXPECT_EQ(std::wstring(out), std::wstring(KorGeoUtils::SubStringCapacity - 1, L'7'));
    EXPECT_EQ(out[KorGeoUtils::SubStringCapacity], L'#');
}

} // namespace
