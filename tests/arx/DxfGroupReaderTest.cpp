#include <algorithm>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "DxfGroupReader.h"

namespace {

// Everything a reader hands out for a text: each group, then how it ended.
std::vector<std::string> Read(DxfGroupReader&& reader)
{
    std::vector<std::string> out;
    try {
        DxfGroup g;
        while (reader.next(g)) {
            out.push_back(std::to_string(g.line) + ": " + std::to_string(g.code) + " [" +
                          std::string(g.value) + "]");
            if (out.size() % 3 == 0) { // a pushed-back group comes again
                reader.pushBack();
                DxfGroup again;
                EXPECT_TRUE(reader.next(again));
                EXPECT_EQ(again.line, g.line);
            }
        }
        out.push_back("end before line " + std::to_string(reader.line()));
    } catch (const DxfError& e) {
        out.push_back(e.what());
    }
    return out;
}

// Texts whose groups straddle window cuts in every way: code and value on
// either side, comments, CR LF, blanks, a byte-order mark, faults at the end
// and in the middle.
const std::vector<std::string> kTexts = {
    "",
    "\xEF\xBB\xBF",
    "\xEF\xBB\xBF  0\nSECTION\n",
    "0\nSECTION\n2\nENTITIES\n0\nLINE\n10\n1.5\n0\nENDSEC\n0\nEOF\n",
    "0\r\nSECTION\r\n  2\r\n  ENTITIES \r\n999\r\na comment\r\n 10 \r\n\t-2\r\n0\r\nEOF\r\n",
    "0\nSECTION\n999\n\n999\n999\n8\n\n62\n7",
    "0\nEOF\n\n",
    "0\nEOF\n   \n",
    "0\nEOF\n\nx\n",
    "0\nSECTION\n2\nENTITIES\nx1\n0\n0\nEOF\n",
    "0\nSECTION\n2\nENTITIES\n0",
    "0\nSECTION\n2\nENTITIES\n0\n",
    "0\nSECTION\n1234567890\nv\n",
    "0\nSECTION\n  99999999999999999999\nv\n",
    "5\n" + std::string(40, 'v') + "\n999\n" + std::string(30, 'c') + "\n7\n\n8\nL\n",
};

// The groups of a text read the plain way, line by line, in the form Read gives them: a code line is
// blanks, one to nine digits, blanks or CRs; a value loses its blanks and a trailing CR; 999 groups are
// comments; a blank last line ends the text.
std::vector<std::string> ReferenceRead(std::string_view text)
{
    if (text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);
    std::vector<std::string_view> lines;
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t end = std::min(text.find('\n', pos), text.size());
        lines.push_back(text.substr(pos, end - pos));
        pos = end + 1;
    }
    const auto isBlank = [](char c) { return c == ' ' || c == '\t'; };
    std::vector<std::string> out;
    const auto finish = [&out](const std::string& last) {
        out.push_back(last);
        return out;
    };
    for (std::size_t i = 0;; i += 2) {
        if (i >= lines.size())
            return finish("end before line " + std::to_string(i + 1));
        std::string_view codeLine = lines[i];
        if (codeLine.ends_with('\r'))
            codeLine.remove_suffix(1);
        std::size_t first = 0;
        while (first < codeLine.size() && isBlank(codeLine[first]))
            ++first;
        std::size_t last = first;
        while (last < codeLine.size() && codeLine[last] >= '0' && codeLine[last] <= '9')
            ++last;
        const bool onlyBlanksAfter = codeLine.find_first_not_of(" \t\r", last) == std::string_view::npos;
        if (last == first || last - first > 9 || !onlyBlanksAfter) {
            if (codeLine.find_first_not_of(" \t\r") == std::string_view::npos && i + 1 == lines.size())
                return finish("end before line " + std::to_string(i + 2));
            return finish("line " + std::to_string(i + 1) + ": expected a group code, found \"" +
                          std::string(codeLine.substr(0, 40)) + "\"");
        }
        const int code = std::stoi(std::string(codeLine.substr(first, last - first)));
        if (i + 1 >= lines.size())
            return finish("line " + std::to_string(i + 1) + ": group " + std::to_string(code) +
                          " has no value line");
        std::string_view value = lines[i + 1];
        while (!value.empty() && isBlank(value.front()))
            value.remove_prefix(1);
        while (!value.empty() && (isBlank(value.back()) || value.back() == '\r'))
            value.remove_suffix(1);
        if (code != 999)
            out.push_back(std::to_string(i + 1) + ": " + std::to_string(code) + " [" + std::string(value) +
                          "]");
    }
}

TEST(DxfGroupReaderTest, WindowsOnWorkersGiveTheGroupsOfAPlainReading)
{
    for (const std::string& text : kTexts) {
        const std::vector<std::string> expected = ReferenceRead(text);
        EXPECT_EQ(Read(DxfGroupReader(text, text.size() + 1, 0)), expected) << "text \"" << text << "\"";
        for (std::size_t window = 1; window <= 12; ++window)
            for (const unsigned threads : {0u, 1u, 3u})
                EXPECT_EQ(Read(DxfGroupReader(text, window, threads)), expected)
                    << "text \"" << text << "\", window " << window << ", threads " << threads;
    }
}

TEST(DxfGroupReaderTest, LinesCountFromTheStartWhateverTheCut)
{
    const std::string text = "\xEF\xBB\xBF"
                             "0\r\nSECTION\r\n999\r\nnote\r\n2\r\nENTITIES\r\n0\r\nEOF";
    const std::vector<std::string> expected = {"1: 0 [SECTION]", "5: 2 [ENTITIES]", "7: 0 [EOF]",
                                               "end before line 9"};
    EXPECT_EQ(Read(DxfGroupReader(text)), expected);
    EXPECT_EQ(Read(DxfGroupReader(text, 5, 2)), expected);

    EXPECT_EQ(Read(DxfGroupReader("0\nA\nx1\n0\n", 3, 2)).back(),
              "line 3: expected a group code, found \"x1\"");
    // Windows of many short lines: their line ends are counted in bulk.
    std::string dense;
    for (int i = 0; i < 100000; ++i)
        dense += i % 2 ? "1\n\n" : "1\n2\n";
    dense += "x\n0\n";
    for (const std::size_t window : {std::size_t(4096), std::size_t(65536)})
        EXPECT_EQ(Read(DxfGroupReader(dense, window, 3)).back(),
                  "line 200001: expected a group code, found \"x\"");
    EXPECT_EQ(Read(DxfGroupReader("0\nA\n10", 3, 2)).back(), "line 3: group 10 has no value line");
}

// Code lines in every form a file may give them: digits alone (the common
// case), with blanks or a CR around them, too many digits, other text.
TEST(DxfGroupReaderTest, CodeLinesReadInEveryForm)
{
    struct Case
    {
        std::string text;
        std::string first; // what the reader gives first
    };
    const Case cases[] = {
        {"0\nA\n", "1: 0 [A]"},
        {"000010\nA\n", "1: 10 [A]"},
        {"123456789\nA\n", "1: 123456789 [A]"},
        {"1234567890\nA\n", "line 1: expected a group code, found \"1234567890\""},
        {"0123456789\nA\n", "line 1: expected a group code, found \"0123456789\""},
        {"10\r\nA\r\n", "1: 10 [A]"},
        {"  10\nA\n", "1: 10 [A]"},
        {"10 \t\nA\n", "1: 10 [A]"},
        {"10\r\r\nA\n", "1: 10 [A]"},
        {"10x\nA\n", "line 1: expected a group code, found \"10x\""},
        {"-1\nA\n", "line 1: expected a group code, found \"-1\""},
        {"1 0\nA\n", "line 1: expected a group code, found \"1 0\""},
        {"\nA\n", "line 1: expected a group code, found \"\""},
        {"10", "line 1: group 10 has no value line"},
        {"10\n", "line 1: group 10 has no value line"},
    };
    for (const Case& c : cases)
        for (const unsigned threads : {0u, 2u})
            EXPECT_EQ(Read(DxfGroupReader(c.text, 4, threads)).front(), c.first)
                << "text \"" << c.text << "\", threads " << threads;
}

// Numbers are read once by the scanner for codes that stand for numbers
// (10), and when asked for others (8), by the same rules: a whole value, a
// plus sign allowed, reals finite, zero signed.
TEST(DxfGroupReaderTest, NumbersReadAheadFollowTheRules)
{
    struct Case
    {
        const char* value;
        const char* real;    // as printed with %.17g, or "error"
        const char* integer; // or "error"
    };
    const Case cases[] = {
        {"1.5", "1.5", "error"},
        {"+2", "2", "2"},
        {"-0", "-0", "0"},
        {"-0.0", "-0", "error"},
        {"-12.375", "-12.375", "error"},
        {"0.1", "0.10000000000000001", "error"},
        {".5", "0.5", "error"},
        {"5.", "5", "error"},
        {"123456789012345.678", "123456789012345.67", "error"},
        {"0.30000000000000004", "0.30000000000000004", "error"},
        {"0.0000000000000000000000123", "1.23e-23", "error"},
        {"007", "7", "7"},
        {"9007199254740993", "9007199254740992", "9007199254740993"},
        {"-9223372036854775808", "-9.2233720368547758e+18", "-9223372036854775808"},
        {"12345678901234567890", "1.2345678901234567e+19", "error"},
        {"1e400", "error", "error"},
        {"nan", "error", "error"},
        {"0x10", "error", "error"},
        {"1.5e", "error", "error"},
        {"+", "error", "error"},
        {"-", "error", "error"},
        {"", "error", "error"},
    };
    for (const Case& c : cases)
        for (const char* code : {"10", "8"}) {
            const std::string text = std::string(code) + "\n " + c.value + " \n";
            DxfGroupReader reader(text);
            DxfGroup g;
            ASSERT_TRUE(reader.next(g)) << c.value;
            std::string real = "error", integer = "error";
            try {
                char buf[40];
                std::snprintf(buf, sizeof buf, "%.17g", g.real());
                real = buf;
            } catch (const DxfError&) {
            }
            try {
                integer = std::to_string(g.integer());
            } catch (const DxfError&) {
            }
            EXPECT_EQ(real, c.real) << code << " " << c.value;
            EXPECT_EQ(integer, c.integer) << code << " " << c.value;
        }
}

// Decimals as drawing files write them read to the very double (and
// integers to the very integer) the standard library reads, whatever their
// digits.
TEST(DxfGroupReaderTest, DecimalsReadAsTheStandardLibraryReadsThem)
{
    std::mt19937_64 random(20261212);
    std::string text;
    std::vector<std::string> values;
    for (int i = 0; i < 200000; ++i) {
        std::string value = random() % 2 ? "-" : "";
        const int whole = int(random() % 12), fraction = int(random() % 14);
        value += std::to_string(random() % 10);
        for (int k = 0; k < whole; ++k)
            value += char('0' + random() % 10);
        if (fraction > 0) {
            value += '.';
            for (int k = 0; k < fraction; ++k)
                value += char('0' + random() % 10);
        }
        values.push_back(value);
        text += "10\n" + value + "\n";
    }
    DxfGroupReader reader(text);
    DxfGroup g;
    for (const std::string& value : values) {
        ASSERT_TRUE(reader.next(g));
        double expected = 0;
        std::from_chars(value.data(), value.data() + value.size(), expected);
        ASSERT_EQ(std::bit_cast<std::uint64_t>(g.real()), std::bit_cast<std::uint64_t>(expected)) << value;
        if (value.find('.') == std::string::npos) {
            long long integer = 0;
            std::from_chars(value.data(), value.data() + value.size(), integer);
            ASSERT_EQ(g.integer(), integer) << value;
        }
    }
}

// A reader left early stops its workers: nothing hangs or outlives it.
// A line longer than any line of a drawing is refused where it starts,
// naming it, whether it is a value, a code or a comment, ends the text or
// runs over many windows; the groups before it are read as usual. The
// longest line allowed still reads.
TEST(DxfGroupReaderTest, ALineTooLongIsRefusedAtItsStart)
{
    const std::string huge(DxfGroupScanner::kMaxLine + 1, 'n');
    const std::string longest(DxfGroupScanner::kMaxLine, 'n');
    const auto tooLong = [](int line) {
        return "line " + std::to_string(line) + ": the line is longer than 1048576 bytes";
    };
    const struct
    {
        std::string text;
        std::vector<std::string> read;
    } cases[] = {
        {"0\nLAYER\n2\n" + huge + "\n0\nEOF\n", {"1: 0 [LAYER]", tooLong(4)}},
        {"0\nLAYER\n999\n" + huge + "\n0\nEOF\n", {"1: 0 [LAYER]", tooLong(4)}},
        {"0\nTEXT\n1\n" + huge, {"1: 0 [TEXT]", tooLong(4)}},
        {"0\nLAYER\n" + std::string(DxfGroupScanner::kMaxLine + 1, ' ') + "\n2\nA\n",
         {"1: 0 [LAYER]", tooLong(3)}},
        {"0\nLAYER\n2\n" + longest + "\n0\nEOF\n",
         {"1: 0 [LAYER]", "3: 2 [" + longest + "]", "5: 0 [EOF]", "end before line 7"}},
    };
    for (const auto& c : cases) {
        for (const std::size_t window : {std::size_t(0), std::size_t(5), std::size_t(4096)}) {
            for (const unsigned threads : {0u, 3u}) {
                std::vector<std::string> read = Read(DxfGroupReader(c.text, window, threads));
                EXPECT_EQ(read, c.read)
                    << "case " << (&c - cases) << ", window " << window << ", threads " << threads;
            }
        }
    }
}

TEST(DxfGroupReaderTest, ALargeTextLeftEarlyStopsTheWorkers)
{
    std::string text;
    for (int i = 0; i < 200000; ++i)
        text += "10\n" + std::to_string(i) + "\n";
    for (int stopAfter : {0, 1, 5000, 150000}) {
        DxfGroupReader reader(text, 1024, 4);
        DxfGroup g;
        for (int i = 0; i < stopAfter; ++i) {
            ASSERT_TRUE(reader.next(g));
            ASSERT_EQ(g.value, std::to_string(i));
            ASSERT_EQ(g.line, std::size_t(2 * i + 1));
        }
    }
}

} // namespace
