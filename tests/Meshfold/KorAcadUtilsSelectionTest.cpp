/*
 * Drives the KorAcadUtils selection and prompt helpers through the arxtest host. Each test queues
 * typed replies with SetInput, calls one helper, then checks its return flag, its outputs, the
 * GetError text, highlighting and the command-line transcript. A reply of '#' plus a handle picks
 * that entity, a coordinate reply picks by position, and '*Cancel*', an empty reply or the end of
 * input end the prompting. The transcript keeps growing across calls within one test, so Count
 * totals every message shown so far, not just the last call's.
 */
#include <string>
#include <vector>

#include "HostTest.h"

#include "KorAcadUtils.h"

namespace {

// A drawing of two faces (handles A1, A2), three lines (B1 to B3) and two
// points (C1, C2). Line B1 runs along x from (0, 0) to (10, 0).
class KorAcadSelectionTest : public HostTest
{
  protected:
    // Builds the seven entities every test uses. SetError clears the error text so a test can tell
    // a new message from a leftover one.
    void SetUp() override
    {
        HostTest::SetUp();
        for (Adesk::UInt64 handle : {0xA1, 0xA2})
            m_faces.push_back(arxtest::AddToModelSpace(new AcDbFace, handle));
        // B1 lies under the point reply 5,0 used in the first test, unlike B2 and B3, which share
        // the segment at y = 5.
        m_lines.push_back(arxtest::AddToModelSpace(new AcDbLine({0, 0, 0}, {10, 0, 0}), 0xB1));
        for (Adesk::UInt64 handle : {0xB2, 0xB3})
            m_lines.push_back(arxtest::AddToModelSpace(new AcDbLine({0, 5, 0}, {1, 5, 0}), handle));
        m_points.push_back(arxtest::AddToModelSpace(new AcDbPoint({1, 2, 3}), 0xC1));
        m_points.push_back(arxtest::AddToModelSpace(new AcDbPoint({4, 5, 6}), 0xC2));
        KorAcadUtils::SetError(L"");
    }

    // Counts matches in the whole transcript. The search resumes one past each match, so
    // overlapping matches count too; for example, L"aa" in L"aaa" counts 2.
    static size_t Count(const std::wstring& text)
    {
        const std::wstring transcript = arxtest::Transcript();
        size_t count = 0;
        for (size_t at = transcript.find(text); at != std::wstring::npos; at = transcript.find(text, at + 1))
            ++count;
        return count;
    }

    // Builds the class-name list taken by the list overloads of the filtered selections.
    static CStringArray Names(std::initializer_list<const wchar_t*> names)
    {
        CStringArray array;
        for (const wchar_t* name : names)
            array.Add(name);
        return array;
    }

    // Copies an id array into a vector so that whole selections compare with EXPECT_EQ against the
    // fixture's vectors.
    static std::vector<AcDbObjectId> Ids(const AcDbObjectIdArray& ids)
    {
        std::vector<AcDbObjectId> result;
        for (int i = 0; i < ids.length(); ++i)
            result.push_back(ids[i]);
        return result;
    }

    std::vector<AcDbObjectId> m_faces, m_lines, m_points;
};

TEST_F(KorAcadSelectionTest, SelectObjectAsksAgainUntilAnEntityIsPicked)
{
    // An empty reply, a point that reaches nothing and an unknown handle are
    // no picks; the handle with its point is.
    arxtest::SetInput("\n99,99\n#FF\n#B2 1,2,3\n");
    AcDbObjectId id;
    AcGePoint3d point;
    ASSERT_EQ(KorAcadUtils::SelectObject(L"", 1, id, point), 1);
    EXPECT_EQ(id, m_lines[1]);
    // The point typed after the handle comes back as the pick point.
    EXPECT_TRUE(point.isEqualTo({1, 2, 3}));
    EXPECT_TRUE(arxtest::IsHighlighted(id));
    // One prompt per reply: the first three replies are refused and asked again, and the fourth is
    // accepted.
    EXPECT_EQ(Count(L"Select an object:"), 4u);
    EXPECT_EQ(Count(L"\nObject not selected\n"), 3u);

    // A pick by point, with a prompt of one's own; only the flag 1 highlights.
    arxtest::SetInput("5,0\n");
    ASSERT_EQ(KorAcadUtils::SelectObject(L"Which one? ", 2, id), 1);
    EXPECT_EQ(id, m_lines[0]);
    EXPECT_FALSE(arxtest::IsHighlighted(id));
    // The transcript echoes the prompt followed by the typed reply.
    EXPECT_EQ(Count(L"Which one? 5,0\n"), 1u);
}

TEST_F(KorAcadSelectionTest, CancelEndsEveryPick)
{
    // Each input ends without a pick. '*Cancel*' ends it directly, the empty reply is refused and
    // then meets the end of input, and empty input ends it at once.
    for (const char* input : {"*Cancel*\n", "\n", ""}) {
        arxtest::SetInput(input);
        AcDbObjectId id = m_faces[0];
        AcGePoint3d point(7, 7, 7);
        KorAcadUtils::SetError(L"");
        EXPECT_EQ(KorAcadUtils::SelectObject(L"", 1, id, point), 0) << input;
        EXPECT_EQ(KorAcadUtils::GetError(), CString(L"Object selection cancelled")) << input;
        // A failed pick leaves the id as it was.
        EXPECT_EQ(id, m_faces[0]) << input;
        // The input is spent by now, so this checks that the filtered pick also fails when input
        // runs out.
        EXPECT_EQ(KorAcadUtils::SelectFilteredObject(L"", 1, L"AcDbLine", id), 0) << input;
    }
}

TEST_F(KorAcadSelectionTest, FilteredPickRefusesOtherClassesAndOtherCase)
{
    // A face is refused; the outputs hold it until the line is picked.
    arxtest::SetInput("#A1 9,9,9\n#B1\n");
    AcDbObjectId id;
    AcGePoint3d point;
    ASSERT_EQ(KorAcadUtils::SelectFilteredObject(L"Line: ", 1, L"AcDbLine", id, point), 1);
    EXPECT_EQ(id, m_lines[0]);
    // Only A1 was refused. Flag 1 highlighted the accepted line but never the refused face.
    EXPECT_EQ(Count(L"\nObject was filtered out\n"), 1u);
    EXPECT_FALSE(arxtest::IsHighlighted(m_faces[0]));
    EXPECT_TRUE(arxtest::IsHighlighted(m_lines[0]));

    arxtest::SetInput("#A1 9,9,9\n*Cancel*\n");
    EXPECT_EQ(KorAcadUtils::SelectFilteredObject(L"Line: ", 1, L"AcDbLine", id, point), 0);
    // A refused pick still writes the id and point, so after the cancel they hold the face and
    // 9,9,9.
    EXPECT_EQ(id, m_faces[0]);
    EXPECT_TRUE(point.isEqualTo({9, 9, 9}));

    // Class names compare with case: "acdbline" refuses every line.
    arxtest::SetInput("#B1\n#B2\n*Cancel*\n");
    EXPECT_EQ(KorAcadUtils::SelectFilteredObject(L"", 0, L"acdbline", id), 0);
    // The transcript is not reset, so 4 = 1 from the first call, 1 from the second and 2 for B1
    // and B2 here.
    EXPECT_EQ(Count(L"\nObject was filtered out\n"), 4u);

    // A list accepts any of its classes.
    arxtest::SetInput("#C1\n#A2\n");
    // C1, a point, is refused; A2 matches the second listed class.
    ASSERT_EQ(KorAcadUtils::SelectFilteredObject(L"", 0, Names({L"AcDbLine", L"AcDbFace"}), id), 1);
    EXPECT_EQ(id, m_faces[1]);
}

TEST_F(KorAcadSelectionTest, FilteredSelectionKeepsTheListedClasses)
{
    // ALL takes all seven and R switches to removing. #C1 and #C2 drop the two points, and the
    // empty reply ends it. Of the five left, the three lines are filtered out.
    arxtest::SetInput("ALL\nR\n#C1\n#C2\n\n");
    AcDbObjectIdArray ids;
    ASSERT_EQ(KorAcadUtils::SelectFilteredObjects(L"Faces please: ", 2, Names({L"AcDbFace"}), ids), 1);
    EXPECT_EQ(Ids(ids), m_faces);
    EXPECT_EQ(Count(L"3 object(s) were filtered out\n"), 1u);
    EXPECT_EQ(Count(L"Faces please: ALL\n"), 1u);
    // After R the prompt changes, and the removed handle is echoed right after it.
    EXPECT_EQ(Count(L"Remove objects#C1\n"), 1u);
    EXPECT_TRUE(arxtest::IsHighlighted(m_faces[1]));
    EXPECT_FALSE(arxtest::IsHighlighted(m_lines[0]));

    // No face: the count, then a failure unless the array held ids before.
    arxtest::SetInput("#B1\n#B2\n\n");
    AcDbObjectIdArray none;
    EXPECT_EQ(KorAcadUtils::SelectFilteredObjects(L"", 0, Names({L"AcDbFace"}), none), 0);
    EXPECT_EQ(KorAcadUtils::GetError(), CString(L"No valid objects selected"));
    EXPECT_EQ(Count(L"Select objects: #B1\n"), 1u);
    EXPECT_EQ(Count(L"2 object(s) were filtered out\n"), 1u);
    arxtest::SetInput("#B1\n\n");
    // ids still holds the two faces. So a selection whose every entity is filtered out succeeds
    // and leaves the length at 2.
    EXPECT_EQ(KorAcadUtils::SelectFilteredObjects(L"", 0, Names({L"AcDbFace"}), ids), 1);
    EXPECT_EQ(ids.length(), 2);

    // A cancel or an empty selection fails with its own message even though ids is not empty.
    for (const char* input : {"*Cancel*\n", "\n"}) {
        arxtest::SetInput(input);
        EXPECT_EQ(KorAcadUtils::SelectFilteredObjects(L"", 0, Names({L"AcDbFace"}), ids), 0);
        EXPECT_EQ(KorAcadUtils::GetError(), CString(L"No entities selected"));
    }
}

TEST_F(KorAcadSelectionTest, SelectAllReplacesTheIds)
{
    AcDbObjectIdArray ids;
    ids.append(m_points[0]);
    // The point placed in ids beforehand is dropped; the result is exactly the model-space
    // entities in their stored order.
    ASSERT_EQ(KorAcadUtils::SelectAll(ids), 1);
    EXPECT_EQ(Ids(ids), arxtest::ModelSpaceEntities());
    EXPECT_FALSE(arxtest::IsHighlighted(m_faces[0]));

    arxtest::ResetHost();
    // After the reset the drawing holds nothing. The call fails and ids keeps its previous seven
    // ids.
    EXPECT_EQ(KorAcadUtils::SelectAll(ids), 0);
    EXPECT_EQ(KorAcadUtils::GetError(), CString(L"Drawing empty"));
    EXPECT_EQ(ids.length(), 7);
}

TEST_F(KorAcadSelectionTest, SelectPointsAppendsThePositionsOfPoints)
{
    AcGePoint3dArray points;
    points.append(AcGePoint3d(-1, -1, -1));
    // ALL finds only the two points, R removes C1, A returns to adding and C1 is added back. B1, a
    // line, is never taken. New positions go after the existing one: C2 first, then the re-added
    // C1.
    arxtest::SetInput("ALL\nR\n#C1\nA\n#C1\n#B1\n\n");
    ASSERT_EQ(KorAcadUtils::SelectPoints(points), 1);
    ASSERT_EQ(points.length(), 3);
    EXPECT_TRUE(points[1].isEqualTo({4, 5, 6}));
    EXPECT_TRUE(points[2].isEqualTo({1, 2, 3}));
    EXPECT_EQ(Count(L"Select points: ALL\n2 found\n"), 1u);
    EXPECT_EQ(Count(L"Remove objects#C1\n"), 1u);

    // Lines are filtered out by the selection itself: nothing selected.
    arxtest::SetInput("#B1\n\n");
    EXPECT_EQ(KorAcadUtils::SelectPoints(points), 0);
    EXPECT_EQ(KorAcadUtils::GetError(), CString(L"No entities selected"));
    EXPECT_EQ(points.length(), 3);
}

TEST_F(KorAcadSelectionTest, YesNoQuestion)
{
    // value is what the variable holds going in, result the expected return, answer the value
    // expected on success, and shown a piece of transcript that must appear.
    struct Case
    {
        int value;
        const char* input;
        int result;
        int answer;
        const wchar_t* shown;
    };
    // The default shown follows value. N and yes are accepted regardless of letter case and
    // length. 'maybe' prints the invalid-keyword message and asks again. Cancel and ended input
    // fail.
    for (const Case& c : {
             Case{1, "\n", 1, 1, L"Keep? [Yes/No] <Yes>: \n"},
             Case{0, "\n", 1, 0, L"Keep? [Yes/No] <No>: \n"},
             Case{1, "N\n", 1, 0, L"<Yes>: N\n"},
             Case{0, "yes\n", 1, 1, L"<No>: yes\n"},
             Case{7, "maybe\nno\n", 1, 0, L"maybe\nInvalid option keyword.\n"},
             Case{1, "*Cancel*\n", 0, 1, L"<Yes>: *Cancel*\n"},
             Case{0, "", 0, 0, L"<No>: \n"},
         }) {
        arxtest::ResetHost();
        arxtest::SetInput(c.input);
        int value = c.value;
        EXPECT_EQ(KorAcadUtils::GetYesNo(L"Keep?", value), c.result) << c.input;
        // On failure value must keep what it held before the call.
        EXPECT_EQ(value, c.result ? c.answer : c.value) << c.input;
        EXPECT_NE(arxtest::Transcript().find(c.shown), std::wstring::npos) << c.input;
    }
}

TEST_F(KorAcadSelectionTest, KeywordQuestion)
{
    struct Case
    {
        const wchar_t* keywords;
        const wchar_t* defaultKeyword;
        const char* input;
        int result;
        const wchar_t* keyword;
        const wchar_t* shown;
    };
    const wchar_t* const kLong = L"Extraordinarily ExtraordinarilyLongKeyword";
    // Without a default, an empty reply fails. s picks Slow by its first letter and FAST matches
    // regardless of case. The long reply picks the second keyword, not the first, which only
    // shares its start. A tab-separated list fails.
    for (const Case& c : {
             Case{L"Fast Slow", L"Fast", "\n", 1, L"Fast", L"Mode [Fast/Slow] <Fast>: \n"},
             Case{L"Fast Slow", L"", "\n", 0, L"unchanged", L"Mode [Fast/Slow] : \n"},
             Case{L"Fast Slow", L"", "s\n", 1, L"Slow", L"Mode [Fast/Slow] : s\n"},
             Case{L"Fast Slow", L"Slow", "FAST\n", 1, L"Fast", L"<Slow>: FAST\n"},
             Case{L"Fast Slow", L"Fast", "*Cancel*\n", 0, L"unchanged", L"<Fast>: *Cancel*\n"},
             Case{kLong, L"", "extraordinarilylongkeyword\n", 1, L"ExtraordinarilyLongKeyword", L"Mode ["},
             Case{L"Fast\tSlow", L"", "Fast\n", 0, L"unchanged", L""},
         }) {
        arxtest::ResetHost();
        arxtest::SetInput(c.input);
        // The sentinel shows whether GetKeyword wrote its output.
        CString keyword = L"unchanged";
        EXPECT_EQ(KorAcadUtils::GetKeyword(L"Mode", c.keywords, keyword, c.defaultKeyword), c.result)
            << c.input;
        EXPECT_EQ(keyword, CString(c.keyword)) << c.input;
        EXPECT_NE(arxtest::Transcript().find(c.shown), std::wstring::npos) << c.input;
    }
}

// FindString gives the index of the first case-sensitive match, so "A" is found at 1, not 3. It
// gives -1 for no match or an empty array.
TEST(KorAcadUtilsFindStringTest, FirstEqualStringWithCase)
{
    CStringArray strings;
    EXPECT_EQ(KorAcadUtils::FindString(strings, L"A"), -1);
    for (const wchar_t* s : {L"a", L"A", L"b", L"A"})
        strings.Add(s);
    EXPECT_EQ(KorAcadUtils::FindString(strings, L"A"), 1);
    EXPECT_EQ(KorAcadUtils::FindString(strings, L"b"), 2);
    EXPECT_EQ(KorAcadUtils::FindString(strings, L"B"), -1);
    EXPECT_EQ(KorAcadUtils::FindString(strings, L""), -1);
}

} // namespace
