/*
 * Exercises the host's command-line services through the public ARX calls: converting object ids
 * to ads names and back, erasing by ads name, reading and writing system variables through result
 * buffers, releasing buffer chains, printing to the transcript, and reading replies from the
 * console. Each test runs in the HostTest fixture and feeds scripted input through SetInput,
 * reading what was shown back from Transcript. AddLine places a new line in model space under a
 * fixed handle and returns its id.
 */
#include "HostTest.h"

#include "CString.h"
#include "ArxHost.h"
#include "arx.h"

namespace {

using CommandLineTest = HostTest;

AcDbObjectId AddLine(Adesk::UInt64 handle)
{
    return arxtest::AddToModelSpace(new AcDbLine, handle);
}

TEST_F(CommandLineTest, AdsNamesRoundTripAndBadNamesFail)
{
    const AcDbObjectId id = AddLine(0x10);
    ads_name name;
    ASSERT_EQ(acdbGetAdsName(name, id), Acad::eOk);
    AcDbObjectId back;
    ASSERT_EQ(acdbGetObjectId(back, name), Acad::eOk);
    EXPECT_EQ(back, id);

    EXPECT_EQ(acdbGetAdsName(name, AcDbObjectId::kNull), Acad::eNullObjectId);
    // Every pair here must be refused with eInvalidAdsName, including pairs that keep one half of
    // the valid name just obtained; the streamed halves identify which case failed.
    const ads_name bad[] = {{0, 0}, {-1, 1}, {1, 0}, {999999, name[1]}, {1, 999999}};
    for (const ads_name& b : bad)
        EXPECT_EQ(acdbGetObjectId(back, b), Acad::eInvalidAdsName) << b[0] << "," << b[1];
}

TEST_F(CommandLineTest, EntDelTogglesAndRefusesOpenEntities)
{
    const AcDbObjectId id = AddLine(0x10);
    ads_name name;
    ASSERT_EQ(acdbGetAdsName(name, id), Acad::eOk);
    EXPECT_EQ(acdbEntDel(name), RTNORM);
    EXPECT_TRUE(id.isErased());
    EXPECT_EQ(acdbEntDel(name), RTNORM); // the second call restores it
    EXPECT_FALSE(id.isErased());

    AcDbEntity* entity = nullptr;
    // While the entity is held open for read, acdbEntDel answers RTERROR, and after close it is
    // still unerased, so the refused call changed nothing.
    ASSERT_EQ(acdbOpenAcDbEntity(entity, id, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(acdbEntDel(name), RTERROR);
    entity->close();
    EXPECT_FALSE(id.isErased());

    // Only entities can be deleted.
    ASSERT_EQ(acdbGetAdsName(name, acdbHostApplicationServices()->workingDatabase()->modelSpaceId()),
              Acad::eOk);
    // The model space record has an ads name but is not an entity, so erasing it by name fails.
    EXPECT_EQ(acdbEntDel(name), RTERROR);
}

TEST_F(CommandLineTest, GetVarGivesTheVariablesOwnType)
{
    struct Case
    {
        const wchar_t* name;
        short type;
    };
    // Name lookup ignores case, as FACETRES and facetres both resolve to the same real variable.
    for (const Case& c : {Case{L"FACETRES", RTREAL}, Case{L"facetres", RTREAL}, Case{L"_VERNUM", RTSTR},
                          Case{L"USERI3", RTSHORT}, Case{L"USERR5", RTREAL}, Case{L"USERS1", RTSTR}}) {
        // Asked with a buffer of another type, the host still answers in the variable's type.
        resbuf* rb = acutNewRb(c.type == RTSTR ? RTREAL : RTSTR);
        EXPECT_EQ(acedGetVar(c.name, rb), RTNORM) << c.name;
        EXPECT_EQ(rb->restype, c.type) << c.name;
        acutRelRb(rb);
    }
    resbuf* rb = acutNewRb(RTSTR);
    // An unknown name fails with RTERROR, and the same buffer is then reused for a successful
    // string query.
    EXPECT_EQ(acedGetVar(L"NOSUCHVAR", rb), RTERROR);
    EXPECT_EQ(acedGetVar(L"_VERNUM", rb), RTNORM);
    EXPECT_EQ(rb->resval.rstring[0], L'C');
    acutRelRb(rb);
}

TEST_F(CommandLineTest, SetVarChecksNameTypeRangeAndReadOnly)
{
    resbuf* real = acutNewRb(RTREAL);
    struct Case
    {
        const wchar_t* name;
        double value;
        int result;
    };
    for (const Case& c :
         {Case{L"FACETRES", 0.01, RTNORM}, Case{L"FACETRES", 10.0, RTNORM},
          Case{L"FACETRES", 0.0099, RTERROR}, Case{L"FACETRES", 10.01, RTERROR},
          Case{L"USERR1", -1e300, RTNORM}, Case{L"USERI1", 1.0, RTERROR}, Case{L"UNKNOWN", 1.0, RTERROR}}) {
        // One real buffer is reused for every case: FACETRES accepts the closed range 0.01 to
        // 10.0, so 0.0099 and 10.01 fail, USERR1 takes even -1e300, USERI1 rejects a real buffer,
        // and an unknown name fails.
        real->resval.rreal = c.value;
        EXPECT_EQ(acedSetVar(c.name, real), c.result) << c.name << " " << c.value;
    }
    // Rejected sets leave the value alone: the last accepted FACETRES was 10.0, and the refused
    // 10.01 did not overwrite it.
    EXPECT_EQ(acedGetVar(L"FACETRES", real), RTNORM);
    EXPECT_EQ(real->resval.rreal, 10.0);

    // 16-bit integers keep their sign.
    resbuf* shortValue = acutNewRb(RTSHORT);
    shortValue->resval.rint = -1;
    EXPECT_EQ(acedSetVar(L"USERI2", shortValue), RTNORM);
    // Clearing the field first proves the -1 comes back from the host rather than being left over
    // in the buffer.
    shortValue->resval.rint = 0;
    EXPECT_EQ(acedGetVar(L"USERI2", shortValue), RTNORM);
    EXPECT_EQ(shortValue->resval.rint, -1);

    // The release text is read-only for callers; the host sets it at start.
    resbuf* text = acutNewRb(RTSTR);
    acutNewString(L"D.0", text->resval.rstring);
    EXPECT_EQ(acedSetVar(L"_VERNUM", text), RTERROR);
    // The same text is accepted by a user variable, so the refusal above is about _VERNUM itself,
    // not the value.
    EXPECT_EQ(acedSetVar(L"USERS4", text), RTNORM);
    // The host-side setter changes the release text, and a fresh buffer reads the new value back.
    arxtest::SetVernum(L"Z.1");
    acutRelRb(text);
    text = acutNewRb(RTSTR);
    EXPECT_EQ(acedGetVar(L"_VERNUM", text), RTNORM);
    EXPECT_STREQ(text->resval.rstring, L"Z.1");
    acutRelRb(text);
    acutRelRb(shortValue);
    acutRelRb(real);
}

TEST_F(CommandLineTest, RelRbReleasesAWholeChainWithItsTexts)
{
    resbuf* head = acutNewRb(RTSTR);
    acutNewString(L"first", head->resval.rstring);
    head->rbnext = acutNewRb(RTREAL);
    head->rbnext->rbnext = acutNewRb(RTDXF0);
    acutNewString(L"POINT", head->rbnext->rbnext->resval.rstring);
    // Three buffers are live; releasing the head frees the whole chain through rbnext, texts
    // included, bringing the count to zero.
    EXPECT_EQ(arxtest::LiveResbufCount(), 3);
    EXPECT_EQ(acutRelRb(head), RTNORM);
    EXPECT_EQ(arxtest::LiveResbufCount(), 0);
    // A null chain is accepted as an empty one.
    EXPECT_EQ(acutRelRb(nullptr), RTNORM);
}

TEST_F(CommandLineTest, PrintfUsesTheWideMeaningOfPercentS)
{
    const CString name(L"mesh");
    // The CString passes through the variadic call and %s prints it as wide text, while %S takes
    // the narrow literal on the next line.
    acutPrintf(L"Failure [%s]\n", name);
    acutPrintf(L"%s and %S: %d meshes\n", L"wide", "narrow", 3);
    EXPECT_EQ(arxtest::Transcript(), L"Failure [mesh]\nwide and narrow: 3 meshes\n");
}

TEST_F(CommandLineTest, ConsoleSkipsCommentsAndEchoesReplies)
{
    // The input mixes CRLF and LF endings; the comment line is skipped without using a prompt, and
    // the blank line after "first" is a real, empty reply.
    arxtest::SetInput("; a comment\r\nfirst\r\n\n*Cancel*\n");
    ArxConsole& console = ArxHost::instance().console();
    std::wstring line;
    EXPECT_EQ(console.ask(L"A: ", line), ArxConsole::Reply::Line);
    EXPECT_EQ(line, L"first");
    EXPECT_EQ(console.ask(L"B: ", line), ArxConsole::Reply::Line);
    EXPECT_EQ(line, L"");
    // *Cancel* yields Cancel rather than a line, yet the input has not run out; only the next ask,
    // with nothing left, gives End and sets inputRanOut.
    EXPECT_EQ(console.ask(L"C: ", line), ArxConsole::Reply::Cancel);
    EXPECT_FALSE(console.inputRanOut());
    EXPECT_EQ(console.ask(L"D: ", line), ArxConsole::Reply::End);
    EXPECT_TRUE(console.inputRanOut());
    // The transcript echoes each prompt with its reply, and the prompt that met the end of input
    // is followed by an empty echo.
    EXPECT_EQ(arxtest::Transcript(), L"A: first\nB: \nC: *Cancel*\nD: \n");
}

// A line longer than any reply ends the input there, without being kept:
// what follows it is not read, and the console names the line. The longest
// reply allowed still reads.
TEST_F(CommandLineTest, ConsoleEndsTheInputAtALineTooLong)
{
    const std::string longest(ArxConsole::kMaxLine, 'a');
    // The input lines are kMaxLine a's, a comment, kMaxLine + 1 b's, then "next".
    arxtest::SetInput(longest + "\r\n; comment\n" + std::string(ArxConsole::kMaxLine + 1, 'b') + "\nnext\n");
    ArxConsole& console = ArxHost::instance().console();
    std::wstring line;
    EXPECT_EQ(console.ask(L"A: ", line), ArxConsole::Reply::Line);
    EXPECT_EQ(line.size(), ArxConsole::kMaxLine);
    // Zero means no line has been too long so far.
    EXPECT_EQ(console.tooLongLine(), 0u);
    console.clearTranscript();
    EXPECT_EQ(console.ask(L"B: ", line), ArxConsole::Reply::End);
    // The too-long line is reported as 3, so numbering starts at one and counts the skipped
    // comment line.
    EXPECT_EQ(console.tooLongLine(), 3u);
    // Once ended, later asks keep answering End, and the transcript cleared before B holds no echo
    // of the b's or of "next".
    EXPECT_EQ(console.ask(L"C: ", line), ArxConsole::Reply::End);
    EXPECT_EQ(console.transcript(), L"B: \nC: \n");
}

} // namespace
