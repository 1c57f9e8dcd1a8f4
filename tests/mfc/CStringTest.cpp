/*
 * Checks CString and the MFC-style array templates against the behaviour MFC code relies on.
 * Out-of-range extraction arguments are clamped rather than rejected, searches give -1 on a miss,
 * and editing members return counts. Narrow text is read as UTF-8, or else as Latin-1. A
 * GetBuffer/ReleaseBuffer pair recomputes or sets the length. The array tests expect SetSize to
 * zero-fill elements whose constructor leaves fields unset, and GetAt to throw std::out_of_range
 * outside 0..GetSize()-1.
 */
#include "CStringPrinter.h"

#include <gtest/gtest.h>

namespace {

TEST(CString, ExtractionClampsLikeMfc)
{
    const CString s(L"Hello");
    // Each case pairs a result already computed with its expected text. Mid(-2, 2) shows that a
    // negative start is clamped to 0 while the count stays 2, and Mid(2, -1) shows that a negative
    // count gives an empty string.
    struct Case
    {
        CString got;
        const wchar_t* expected;
    } cases[] = {
        {s.Mid(1, 3), L"ell"},      {s.Mid(3), L"lo"},   {s.Mid(-2, 2), L"He"}, {s.Mid(5), L""},
        {s.Mid(9, 2), L""},         {s.Mid(2, -1), L""}, {s.Mid(3, 99), L"lo"}, {s.Left(-1), L""},
        {s.Left(99), L"Hello"},     {s.Right(2), L"lo"}, {s.Right(-3), L""},    {s.Right(99), L"Hello"},
        {CString().Mid(0, 1), L""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.got, c.expected);
    EXPECT_EQ(s.GetAt(4), L'o');
    // GetAt at 5 on a five-character string, or at any other index outside the text, gives L'\0'
    // instead of failing.
    EXPECT_EQ(s.GetAt(5), L'\0');
    EXPECT_EQ(s.GetAt(-1), L'\0');
    EXPECT_EQ(s.GetAt(100), L'\0');
}

TEST(CString, SearchesReportMissesAsMinusOne)
{
    const CString s(L"a.b.c");
    EXPECT_EQ(s.Find(L'.'), 1);
    EXPECT_EQ(s.Find(L'.', 2), 3);
    EXPECT_EQ(s.Find(L'x'), -1);
    EXPECT_EQ(s.Find(L'.', 10), -1);
    EXPECT_EQ(s.Find(L"b.c"), 2);
    EXPECT_EQ(s.Find(L"c.d"), -1);
    // A negative start for a substring search yields -1 rather than being clamped to 0 as Mid
    // clamps it.
    EXPECT_EQ(s.Find(L"a", -1), -1);
    EXPECT_EQ(s.ReverseFind(L'.'), 3);
    EXPECT_EQ(s.ReverseFind(L'x'), -1);
    EXPECT_EQ(CString().Find(L'a'), -1);
    EXPECT_EQ(CString().ReverseFind(L'a'), -1);
    EXPECT_EQ(s.FindOneOf(L"cb"), 2);
    EXPECT_EQ(s.FindOneOf(L""), -1);
}

TEST(CString, EditingMembers)
{
    CString s(L"  my part  \t");
    EXPECT_EQ(CString(s).TrimRight(), L"  my part");
    EXPECT_EQ(CString(s).TrimLeft(), L"my part  \t");
    EXPECT_EQ(CString(s).Trim(), L"my part");
    EXPECT_EQ(CString(L"xxaxx").Trim(L'x'), L"a");
    EXPECT_EQ(CString(L"   ").Trim(), L"");

    CString r(L"my part name");
    EXPECT_EQ(r.Replace(L' ', L'-'), 2);
    EXPECT_EQ(r, L"my-part-name");
    EXPECT_EQ(r.Replace(L"-", L"--"), 2);
    EXPECT_EQ(r, L"my--part--name");
    // An empty search string matches nowhere and the count returned is 0.
    EXPECT_EQ(r.Replace(L"", L"x"), 0);
    EXPECT_EQ(r.Replace(L"zz", L"x"), 0);
    CString aaa(L"aaa");
    // Matches do not overlap: the first "aa" is replaced and scanning resumes at index 2, leaving
    // "ba" with a count of 1.
    EXPECT_EQ(aaa.Replace(L"aa", L"b"), 1);
    EXPECT_EQ(aaa, L"ba");

    // The non-ASCII letter is expected to pass through MakeUpper unchanged; only the ASCII letters
    // rise.
    EXPECT_EQ(CString(L"Solid ÄB").MakeUpper(), L"SOLID ÄB");
    EXPECT_EQ(CString(L"EndSolid").MakeLower(), L"endsolid");
    EXPECT_EQ(CString(L"facet").CompareNoCase(L"FACET"), 0);
    EXPECT_LT(CString(L"abc").Compare(L"abd"), 0);
    EXPECT_GT(CString(L"b").Compare(L"abc"), 0);
    // Comparing the non-empty "x" with a null pointer returns 1.
    EXPECT_EQ(CString(L"x").Compare(nullptr), 1);

    CString d(L"abcdef");
    d.Delete(1, 2);
    d.Insert(0, L"_");
    // Trace: "abcdef" after Delete(1, 2) is "adef", Insert(0, "_") makes "_adef", and the position
    // 99 lies past the end, so '!' is appended.
    d.Insert(99, L'!');
    EXPECT_EQ(d, L"_adef!");
    EXPECT_EQ(d.Remove(L'd'), 1);
}

TEST(CString, ConstructionAndBuffers)
{
    EXPECT_TRUE(CString().IsEmpty());
    EXPECT_TRUE(CString(static_cast<const wchar_t*>(nullptr)).IsEmpty());
    EXPECT_EQ(CString("narrow"), L"narrow");
    EXPECT_EQ(CString("caf\xc3\xa9"), L"caf\u00e9");
    EXPECT_EQ(CString("caf\xe9"), L"caf\u00e9"); // not UTF-8: Latin-1
    EXPECT_EQ(CString(L'-', 3), L"---");
    EXPECT_EQ(CString(L"abc", 2), L"ab");
    EXPECT_EQ(CString(L"a") + L"b" + CString(L"c") + L'd', L"abcd");
    EXPECT_EQ(L"x" + CString(L"y"), L"xy");

    CString b(L"old");
    wchar_t* buffer = b.GetBuffer(10);
    wcscpy(buffer, L"new text");
    b.ReleaseBuffer();
    EXPECT_EQ(b, L"new text");
    EXPECT_EQ(b.GetLength(), 8);
    // GetBuffer(0) keeps the current text; ReleaseBuffer(3) then sets the length explicitly,
    // cutting "new text" to "new".
    b.GetBuffer(0);
    b.ReleaseBuffer(3);
    EXPECT_EQ(b, L"new");

    const wchar_t* p = b;
    EXPECT_STREQ(p, L"new");
}

TEST(Arrays, GrowAndZeroFillAsMfc)
{
    struct Record
    {
        Record() {} // leaves the fields alone, as MFC element types often do
        int offset;
        int parent;
    };
    CArray<Record, Record&> records;
    // SetSize must zero the new elements even though Record's constructor leaves offset and parent
    // unset.
    records.SetSize(3);
    for (int i = 0; i < records.GetSize(); ++i) {
        EXPECT_EQ(records[i].offset, 0);
        EXPECT_EQ(records[i].parent, 0);
    }
    EXPECT_THROW(records.GetAt(3), std::out_of_range);
    EXPECT_THROW(records.GetAt(-1), std::out_of_range);

    CStringArray names;
    EXPECT_EQ(names.Add(L"a"), 0);
    EXPECT_EQ(names.Add(CString(L"b")), 1);
    // The copy is independent: RemoveAll on names leaves both elements in copy.
    CStringArray copy = names;
    names.RemoveAll();
    EXPECT_EQ(names.GetSize(), 0);
    EXPECT_EQ(copy.GetSize(), 2);
    EXPECT_EQ(copy[1], L"b");
    copy.InsertAt(1, L"x");
    copy.RemoveAt(0);
    EXPECT_EQ(copy[0], L"x");
    // copy is {"x", "b"} here; SetAtGrow(4) extends it to five elements and fills indexes 2 and 3
    // with empty strings.
    copy.SetAtGrow(4, L"e");
    EXPECT_EQ(copy.GetSize(), 5);
    EXPECT_TRUE(copy[3].IsEmpty());
}

} // namespace
