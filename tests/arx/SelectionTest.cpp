/*
 * Tests acedSSGet's interactive selection, fed scripted replies by arxtest::SetInput and checked
 * against the echoed transcript and the returned set. The fixture adds three lines with handles
 * A1, A2 and A3 to model space and keeps their ids in m_ids in that order, so expected sets are
 * written as indexes into m_ids. Take reads a set back in order and frees it, checking along the
 * way that reading past the end and freeing twice are both refused.
 */
#include "HostTest.h"

#include "arx.h"

namespace {

class SelectionTest : public HostTest
{
  protected:
    void SetUp() override
    {
        HostTest::SetUp();
        for (Adesk::UInt64 handle : {0xA1, 0xA2, 0xA3})
            m_ids.push_back(arxtest::AddToModelSpace(new AcDbLine, handle));
    }

    // The ids of a selection set in selection order; frees the set.
    static std::vector<AcDbObjectId> Take(ads_name set)
    {
        std::vector<AcDbObjectId> ids;
        Adesk::Int32 length = 0;
        EXPECT_EQ(acedSSLength(set, &length), RTNORM);
        for (Adesk::Int32 i = 0; i < length; ++i) {
            ads_name entity;
            AcDbObjectId id;
            EXPECT_EQ(acedSSName(set, i, entity), RTNORM);
            EXPECT_EQ(acdbGetObjectId(id, entity), Acad::eOk);
            ids.push_back(id);
        }
        ads_name past;
        // An index equal to the length is one past the end and must be refused.
        EXPECT_EQ(acedSSName(set, length, past), RTERROR);
        EXPECT_EQ(acedSSFree(set), RTNORM);
        // A second free of the same name must fail, which shows the first one released it.
        EXPECT_EQ(acedSSFree(set), RTERROR);
        return ids;
    }

    std::vector<AcDbObjectId> m_ids;
};

TEST_F(SelectionTest, StandardPromptKeepsOrderOfFirstSelection)
{
    // Handle replies ignore case, so "#a1" picks A1. The repeated "#A3" still reports 1 found but
    // adds nothing, so the set keeps first-pick order: A3, A1.
    arxtest::SetInput("#A3\n#a1\n#A3\n\n");
    ads_name set;
    ASSERT_EQ(acedSSGet(nullptr, nullptr, nullptr, nullptr, set), RTNORM);
    EXPECT_EQ(Take(set), (std::vector<AcDbObjectId>{m_ids[2], m_ids[0]}));
    EXPECT_EQ(arxtest::Transcript(), L"Select objects: #A3\n1 found\n"
                                     L"Select objects: #a1\n1 found\n"
                                     L"Select objects: #A3\n1 found\n"
                                     L"Select objects: \n");
}

TEST_F(SelectionTest, AllRemoveAndAddReplies)
{
    // Trace: ALL gives A1, A2, A3; R switches to removing and #A2 takes A2 out; A switches back
    // and #A2 goes on the end. "nonsense" and "#ZZ" are invalid replies, while "#FF" is a
    // well-formed handle of no entity and finds 0. The result is A1, A3, A2.
    arxtest::SetInput("ALL\nR\n#A2\nA\n#A2\nnonsense\n#ZZ\n#FF\n\n");
    ads_name set;
    ASSERT_EQ(acedSSGet(nullptr, nullptr, nullptr, nullptr, set), RTNORM);
    EXPECT_EQ(Take(set), (std::vector<AcDbObjectId>{m_ids[0], m_ids[2], m_ids[1]}));
    const std::wstring transcript = arxtest::Transcript();
    EXPECT_NE(transcript.find(L"Select objects: ALL\n3 found\n"), std::wstring::npos);
    EXPECT_NE(transcript.find(L"Remove objects: #A2\n1 found, 1 removed\n"), std::wstring::npos);
    EXPECT_NE(transcript.find(L"nonsense\n*Invalid selection*\n"), std::wstring::npos);
    EXPECT_NE(transcript.find(L"#ZZ\n*Invalid selection*\n"), std::wstring::npos);
    EXPECT_NE(transcript.find(L"#FF\n0 found\n"), std::wstring::npos);
}

TEST_F(SelectionTest, CancelNothingAndEndOfInput)
{
    struct Case
    {
        const char* input;
        int result;
    };
    // A cancel reply, or input running out even after a pick, gives RTCAN. Closing with an empty
    // set, either at once or after a pick that found nothing, gives RTERROR.
    for (const Case& c : {Case{"#A1\n*Cancel*\n", RTCAN}, Case{"\n", RTERROR}, Case{"#FF\n\n", RTERROR},
                          Case{"#A1\n", RTCAN}, Case{"", RTCAN}}) {
        arxtest::SetInput(c.input);
        ads_name set;
        EXPECT_EQ(acedSSGet(nullptr, nullptr, nullptr, nullptr, set), c.result) << c.input;
        EXPECT_EQ(arxtest::LiveSelectionSetCount(), 0) << c.input;
    }
}

TEST_F(SelectionTest, ErasedEntitiesCannotBeSelected)
{
    ads_name name;
    ASSERT_EQ(acdbGetAdsName(name, m_ids[1]), Acad::eOk);
    // With A2 erased, neither its handle, nor ALL, nor mode "A" may return it.
    ASSERT_EQ(acdbEntDel(name), RTNORM);
    arxtest::SetInput("#A2\nALL\n\n");
    ads_name set;
    ASSERT_EQ(acedSSGet(nullptr, nullptr, nullptr, nullptr, set), RTNORM);
    EXPECT_EQ(Take(set), (std::vector<AcDbObjectId>{m_ids[0], m_ids[2]}));
    ASSERT_EQ(acedSSGet(L"A", nullptr, nullptr, nullptr, set), RTNORM);
    EXPECT_EQ(Take(set), (std::vector<AcDbObjectId>{m_ids[0], m_ids[2]}));
}

TEST_F(SelectionTest, OwnPromptsAreShownWhileAddingAndRemoving)
{
    const ACHAR* prompts[2] = {L"Pick lines: ", L"Unpick lines: "};
    arxtest::SetInput("#A1\nR\n#A1\n\n");
    ads_name set;
    // Under ":$" the first prompt is shown while adding and the second after the R reply. A1 is
    // added and then removed, so the set ends empty and the call returns RTERROR.
    EXPECT_EQ(acedSSGet(L":$", prompts, nullptr, nullptr, set), RTERROR);
    EXPECT_EQ(arxtest::Transcript(), L"Pick lines: #A1\n1 found\nPick lines: R\n"
                                     L"Unpick lines: #A1\n1 found, 1 removed\nUnpick lines: \n");
}

TEST_F(SelectionTest, TypeFilterAndWholeDrawing)
{
    resbuf filter{};
    filter.restype = RTDXF0;
    // Type names compare regardless of case: "line" matches all three lines.
    filter.resval.rstring = const_cast<ACHAR*>(L"line");
    ads_name set;
    ASSERT_EQ(acedSSGet(L"A", nullptr, nullptr, &filter, set), RTNORM);
    EXPECT_EQ(Take(set), m_ids);

    filter.resval.rstring = const_cast<ACHAR*>(L"POINT");
    // No entity is a POINT, so mode "A" and an interactive ALL plus #A1 both end empty and return
    // RTERROR.
    EXPECT_EQ(acedSSGet(L"A", nullptr, nullptr, &filter, set), RTERROR);
    arxtest::SetInput("ALL\n#A1\n\n");
    EXPECT_EQ(acedSSGet(nullptr, nullptr, nullptr, &filter, set), RTERROR);

    // Filters of other kinds and unknown modes are refused.
    filter.restype = 8;
    EXPECT_EQ(acedSSGet(L"A", nullptr, nullptr, &filter, set), RTERROR);
    EXPECT_EQ(acedSSGet(L"W", nullptr, nullptr, nullptr, set), RTERROR);
    EXPECT_EQ(arxtest::LiveSelectionSetCount(), 0);

    // An empty drawing has nothing to select.
    arxtest::ResetHost();
    EXPECT_EQ(acedSSGet(L"A", nullptr, nullptr, nullptr, set), RTERROR);
}

TEST_F(SelectionTest, UnknownSetNamesAreRefused)
{
    // This is a name acedSSGet never returned. Every set call refuses it and leaves the output
    // length untouched at -1.
    ads_name bogus = {42, 0};
    Adesk::Int32 length = -1;
    EXPECT_EQ(acedSSLength(bogus, &length), RTERROR);
    EXPECT_EQ(length, -1);
    ads_name entity;
    EXPECT_EQ(acedSSName(bogus, 0, entity), RTERROR);
    EXPECT_EQ(acedSSFree(bogus), RTERROR);
}

} // namespace
