// Reading point text files: the eight column layouts, delimiters, line
// pieces and line ends, text encodings, failures; the point record and the
// line cleaners.
#include <string>
#include <type_traits>
#include <vector>

#include "KorTXT.h"
#include "TestSupport.h"

namespace {

struct Expected
{
    double x, y, z;
    const wchar_t* number;
    const wchar_t* description;
};

const wchar_t kDefaultDelimiters[] = L",; \t";

std::vector<Expected> Points(std::initializer_list<Expected> points)
{
    return points;
}

void ExpectPoints(const ON_ClassArray<Kor3dPoint>& read, const std::vector<Expected>& expected,
                  const std::string& name)
{
    ASSERT_EQ(read.Count(), int(expected.size())) << name;
    for (size_t i = 0; i < expected.size(); ++i) {
        const Kor3dPoint& p = read[int(i)];
        EXPECT_EQ(p.m_point.x, expected[i].x) << name << " point " << i;
        EXPECT_EQ(p.m_point.y, expected[i].y) << name << " point " << i;
        EXPECT_EQ(p.m_point.z, expected[i].z) << name << " point " << i;
        EXPECT_EQ(p.m_number, CString(expected[i].number)) << name << " point " << i;
        EXPECT_EQ(p.m_description, CString(expected[i].description)) << name << " point " << i;
    }
}

// Each case writes its text to a file, reads it with the given layout and delimiter set, and
// compares the points in order.
TEST(KorTXTRead, LayoutsAndDelimiters)
{
    struct Case
    {
        const char* name;
        int format;
        const wchar_t* delimiters;
        std::string text;
        std::vector<Expected> points;
    };
    // '1,2,3' plus 249 blanks is exactly 5 + 249 = 254 characters, so the first piece ends just
    // before '4,5,6', which becomes the next piece.
    const std::string longGap(249, ' ');
    // In the heading case, a line gives a point only when every number column parses: '5,1,y,3,z'
    // is dropped, and in '6,.5,-1,+2e1,7 m' the blank delimiter cuts the description to '7'.
    const Case cases[] = {
        {"comma and blank", 0, kDefaultDelimiters, "1.5, 2.5 3.5\n", Points({{1.5, 2.5, 3.5, L"", L""}})},
        {"runs count as one", 0, kDefaultDelimiters, "1.5,,2.5;;3.5\n", Points({{1.5, 2.5, 3.5, L"", L""}})},
        {"leading and trailing delimiters", 0, kDefaultDelimiters, " ,\t1;2;3;, \n",
         Points({{1, 2, 3, L"", L""}})},
        {"northing first", 4, L" ", "100 200 5\n", Points({{200, 100, 5, L"", L""}})},
        {"number and northing", 5, L",", "A7,100,200,5\n", Points({{200, 100, 5, L"A7", L""}})},
        {"northing and description", 6, L",", "100,200,5,fence\n", Points({{200, 100, 5, L"", L"fence"}})},
        {"all five columns, northing", 7, L",", "12,100,200,5,IP\n", Points({{200, 100, 5, L"12", L"IP"}})},
        {"description optional, z required", 3, L",", "P1,1,2,3,corner\nP1,1,2,3\nP1,1,2\n",
         Points({{1, 2, 3, L"P1", L"corner"}, {1, 2, 3, L"P1", L""}})},
        {"description ends at a delimiter", 2, L", ", "1,2,3,big old tree\n",
         Points({{1, 2, 3, L"", L"big"}})},
        {"extra tokens ignored", 1, L",", "7,1,2,3,9,9\n", Points({{1, 2, 3, L"7", L""}})},
        {"blank and delimiter-only lines", 0, kDefaultDelimiters, "\n,,;\n1,2,3\n\n \t\n4,5,6",
         Points({{1, 2, 3, L"", L""}, {4, 5, 6, L"", L""}})},
        {"CR LF line ends", 2, L",", "1,2,3,a\r\n4,5,6,b\r\n",
         Points({{1, 2, 3, L"", L"a"}, {4, 5, 6, L"", L"b"}})},
        {"a lone CR ends the line", 0, L",", "1,2,3\r4,5,6\n7,8,9\n",
         Points({{1, 2, 3, L"", L""}, {7, 8, 9, L"", L""}})},
        // A physical line longer than 254 characters is read as pieces, each a line.
        {"long line in pieces", 0, L", ", "1,2,3" + longGap + "4,5,6\n",
         Points({{1, 2, 3, L"", L""}, {4, 5, 6, L"", L""}})},
        {"heading lines are no points", 3, L", ",
         "Point,Easting,Northing,Elevation,Code\nid x y z\n4,1,2,3,x\n5,1,y,3,z\n6,.5,-1,+2e1,7 m\n",
         Points({{1, 2, 3, L"4", L"x"}, {0.5, -1, 20, L"6", L"7"}})},
        {"number text kept as written", 1, L" ", "007 -1.25e2 .5 +3\n",
         Points({{-125, 0.5, 3, L"007", L""}})},
        {"UTF-8 text", 3, L",",
         "N\xc2\xba"
         "1,1,2,3,B\xc3\xa4ume\n",
         Points({{1, 2, 3, L"N\u00ba1", L"B\u00e4ume"}})},
        {"other bytes as Latin-1", 2, L",", "1,2,3,caf\xe9\n", Points({{1, 2, 3, L"", L"caf\u00e9"}})},
        {"no delimiters: one token", 0, L"", "1,2,3\n", {}},
        {"layout below range", -1, L",", "1,2,3\n", {}},
        {"layout above range", 8, L",", "1,2,3\n", {}},
        {"empty file", 0, L",", "", {}},
    };
    // One path serves every case, so each WriteFile replaces the previous case's text before the
    // read.
    kortest::ScratchDir dir;
    for (const Case& c : cases) {
        const auto path = dir / "points.txt";
        kortest::WriteFile(path, c.text);
        ON_ClassArray<Kor3dPoint> read;
        // A stale point goes in first. Every case expects only its own points, so Read must
        // replace what the array held. It returns 1 even when no line gives a point, as with the
        // empty file and the out-of-range layouts.
        read.Append(Kor3dPoint(ON_3dPoint(9, 9, 9), L"old", L"old"));
        EXPECT_EQ(KorTXT::Read(CString(path.c_str()), c.format, c.delimiters, &read), 1) << c.name;
        ExpectPoints(read, c.points, c.name);
    }
}

TEST(KorTXTRead, DelimiterSetLongerThan255Characters)
{
    kortest::ScratchDir dir;
    kortest::WriteFile(dir / "p.txt", "1|2|3\n");
    CString delimiters;
    for (int i = 0; i < 300; ++i)
        delimiters += wchar_t(L'A' + i % 26);
    // The cycling letters A to Z fill 300 places, so '|' is the 301st character of the set, past
    // 255, and it must still split '1|2|3' into three numbers.
    delimiters += L'|';
    ON_ClassArray<Kor3dPoint> read;
    ASSERT_EQ(KorTXT::Read(CString((dir / "p.txt").c_str()), 0, delimiters, &read), 1);
    ExpectPoints(read, Points({{1, 2, 3, L"", L""}}), "long set");
}

// A missing file and a folder path both fail. Read returns 0 and empties the array, even though
// the array held a point beforehand.
TEST(KorTXTRead, FailuresEmptyTheArray)
{
    kortest::ScratchDir dir;
    for (const auto& path : {dir / "missing.txt", dir.path()}) {
        ON_ClassArray<Kor3dPoint> read;
        read.Append(Kor3dPoint(ON_3dPoint(1, 2, 3), L"1", L"kept?"));
        // Clearing the error first makes the check below see text set by this call, not by an
        // earlier test.
        KorTXT::SetError(L"");
        EXPECT_EQ(KorTXT::Read(CString(path.c_str()), 0, L",", &read), 0) << path;
        EXPECT_EQ(read.Count(), 0) << path;
        EXPECT_EQ(KorTXT::GetError(), CString(L"Error reading point file")) << path;
    }
}

TEST(Kor3dPoint, ConstructionCopyAndSet)
{
    const Kor3dPoint empty;
    EXPECT_TRUE(empty.m_number.IsEmpty());
    EXPECT_TRUE(empty.m_description.IsEmpty());

    const Kor3dPoint a(ON_3dPoint(1, 2, 3), L"N1", L"tree");
    Kor3dPoint b(a);
    EXPECT_EQ(b.m_point.z, 3);
    EXPECT_EQ(b.m_number, CString(L"N1"));
    EXPECT_EQ(b.m_description, CString(L"tree"));

    // Assignment returns void, so chained assignment does not compile; the static_assert pins that
    // signature.
    static_assert(std::is_void_v<decltype(b = a)>);
    Kor3dPoint c;
    c = a;
    EXPECT_EQ(c.m_point.x, 1);
    EXPECT_EQ(c.m_description, CString(L"tree"));
    c.Set(ON_3dPoint(4, 5, 6), L"", L"rock");
    EXPECT_EQ(c.m_point.y, 5);
    EXPECT_TRUE(c.m_number.IsEmpty());
    EXPECT_EQ(c.m_description, CString(L"rock"));
    EXPECT_EQ(a.m_number, CString(L"N1")); // the source stays as it was
}

// The cleaners work over the length the line had when the call began, so
// characters after a new terminator are still changed.
TEST(KorTXTLine, CleanersWorkInPlaceOverTheWholeLine)
{
    struct Case
    {
        const char* name;
        std::wstring line;
        const wchar_t* characters; // null: the first CleanLine; "\n": RemoveNewLine
        std::wstring expected;
    };
    using namespace std::string_literals;
    // The cases show that CR and LF become terminators under every set, even the empty one, while
    // other characters in the set become blanks. A character outside the set, such as '|' or the
    // comma with an empty set, stays. In the default case, 'g;h' after the terminators still turns
    // into 'g h'.
    const Case cases[] = {
        {"default set", L"a\tb\"c,d;e f\r\ng;h"s, nullptr, L"a b c d e f\0\0g h"s},
        {"own set", L"axbyc\nxz|"s, L"xy", L"a b c\0 z|"s},
        {"own set empty", L"a,b\r"s, L"", L"a,b\0"s},
        {"new lines only", L"ab\r\ncd;\n"s, L"\n", L"ab\0\0cd;\0"s},
    };
    for (const Case& c : cases) {
        std::wstring line = c.line;
        if (!c.characters)
            KorTXT::CleanLine(line.data());
        else if (std::wstring(c.characters) == L"\n")
            KorTXT::RemoveNewLine(line.data());
        else
            KorTXT::CleanLine(line.data(), c.characters);
        // Whole wstrings are compared, embedded NULs included, so every position of the original
        // length is checked, not just those up to the first terminator.
        EXPECT_EQ(line, c.expected) << c.name;
    }
}

} // namespace
