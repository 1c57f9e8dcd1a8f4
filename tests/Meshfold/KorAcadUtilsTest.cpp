/*
 * Checks the remaining KorAcadUtils helpers against the arxtest host. These cover reading the
 * release from _VERNUM, the version warning and formatted message boxes, and reading and writing
 * system variables. They also cover color conversion, layer lookup, erasing, appending to model
 * space and multi-entity selection. Each test sets host state (a vernum, open objects or queued
 * input), calls a helper, then checks its return value, its outputs and what the host recorded.
 * Message boxes go to a queued front end, so their caption, text, icon and owner can be read back.
 */
#include "HostTest.h"

#include "KorAcadUtils.h"

namespace {

using KorAcadUtilsTest = HostTest;

// Adds a default line to model space under the given handle; tests that never refer to the handle
// pass 0.
AcDbObjectId AddLine(Adesk::UInt64 handle)
{
    return arxtest::AddToModelSpace(new AcDbLine, handle);
}

TEST_F(KorAcadUtilsTest, ReleaseIndexFromTheFirstLetterOfVernum)
{
    struct Case
    {
        const wchar_t* vernum;
        int index;
    };
    // Only the first character decides, so "C.0.0 (x)" still gives 9. A lower-case c, an unlisted
    // letter, an empty string and a leading space all give 0.
    for (const Case& c : {Case{L"T.0", 1}, Case{L"U", 2}, Case{L"K.1", 3}, Case{L"V.0.0", 4}, Case{L"N", 5},
                          Case{L"Z.0", 6}, Case{L"A.0", 7}, Case{L"B.0", 8}, Case{L"C.0.0 (x)", 9},
                          Case{L"D.1", 10}, Case{L"c.0", 0}, Case{L"X.0", 0}, Case{L"", 0}, Case{L" C", 0}}) {
        arxtest::SetVernum(c.vernum);
        EXPECT_EQ(KorAcadUtils::GetAcadVersion(), c.index) << "\"" << Utf8::Encode(c.vernum) << "\"";
    }
}

// Message boxes are answered by a queued front end that keeps what was shown.
class KorAcadUtilsBoxTest : public KorAcadUtilsTest
{
  protected:
    // Keeps only the message boxes among what the front end showed.
    std::vector<ShownItem> Boxes() const { return m_frontEnd.Record(ShownItem::Kind::MessageBox); }

    QueuedFrontEnd m_frontEnd;
    // Declared after m_frontEnd, so the scope is built after the front end it is given and
    // destroyed before it.
    FrontEndScope m_scope{m_frontEnd};
};

TEST_F(KorAcadUtilsBoxTest, CheckAcadVersionWarnsOnlyOnAnotherRelease)
{
    // C is index 9, so a requirement of 9 passes with no box.
    arxtest::SetVernum(L"C.0.0");
    EXPECT_EQ(KorAcadUtils::CheckAcadVersion(9), 1);
    EXPECT_TRUE(Boxes().empty());

    struct Case
    {
        const wchar_t* vernum;
        int required;
        const wchar_t* name;
    };
    // The box names the required release, not the running one: 9 names 2009 and 1 names 2000,
    // while 11 and -1 get the placeholder. With X and 0 both indexes are 0, so nothing is shown.
    for (const Case& c :
         {Case{L"D.0", 9, L"AutoCAD 2009"}, Case{L"C.0", 1, L"AutoCAD 2000"}, Case{L"X", 0, nullptr},
          Case{L"C.0", 11, L"AutoCAD ????"}, Case{L"C.0", -1, L"AutoCAD ????"}}) {
        m_frontEnd.Clear();
        arxtest::SetVernum(c.vernum);
        const int expected = c.name ? 0 : 1;
        EXPECT_EQ(KorAcadUtils::CheckAcadVersion(c.required), expected) << c.required;
        const std::vector<ShownItem> boxes = Boxes();
        ASSERT_EQ(boxes.size(), c.name ? 1u : 0u) << c.required;
        if (!c.name)
            continue;
        EXPECT_EQ(boxes[0].caption.str(), L"Incompatible AutoCAD Version");
        EXPECT_EQ(boxes[0].text.str(),
                  std::wstring(L"This plug-in is designed to work with ") + c.name + L" based products only");
        EXPECT_EQ(boxes[0].id, static_cast<UINT>(MB_ICONWARNING));
        // The box is owned by the main window.
        EXPECT_EQ(boxes[0].owner, adsw_acadMainWnd());
    }
}

TEST_F(KorAcadUtilsBoxTest, MessageFormatsItsArgumentsSafely)
{
    const CString file(L"100% sure.vtk");
    // The % inside the argument is copied into the text as it stands, not read as a format.
    KorAcadUtils::Message(L"Caption", MB_ICONINFORMATION, L"%s has %d meshes", file, 3);
    const std::vector<ShownItem> boxes = Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text.str(), L"100% sure.vtk has 3 meshes");
    EXPECT_EQ(boxes[0].id, static_cast<UINT>(MB_ICONINFORMATION));
}

TEST_F(KorAcadUtilsTest, RealAndTextVariablesRoundTrip)
{
    // 50 / 100.0 * 9.99 + 0.01 = 4.995 + 0.01 = 5.005, which reads back as 5.005.
    EXPECT_EQ(KorAcadUtils::SetVar(L"FACETRES", 50 / 100.0 * 9.99 + 0.01), 1);
    double real = 0;
    EXPECT_EQ(KorAcadUtils::GetVar(L"FACETRES", real), 1);
    EXPECT_DOUBLE_EQ(real, 5.005);
    EXPECT_EQ(KorAcadUtils::SetVar(L"FACETRES", 10.5), 0);           // outside the variable's range
    EXPECT_EQ(KorAcadUtils::SetVar(L"_VERNUM", CString(L"D.0")), 0); // read-only

    // A 1000-character value must come back whole.
    const CString longText(L'x', 1000);
    EXPECT_EQ(KorAcadUtils::SetVar(L"USERS2", longText), 1);
    CString text;
    EXPECT_EQ(KorAcadUtils::GetVar(L"USERS2", text), 1);
    EXPECT_EQ(text, longText);
}

TEST_F(KorAcadUtilsTest, IntegerVariablesHold16Bits)
{
    struct Case
    {
        int written;
        int read;
    };
    // Values wrap modulo 65536 into -32768..32767: 32768 reads as -32768, 70000 as 4464 and -70000
    // as -4464.
    for (const Case& c : {Case{-1, -1}, Case{32767, 32767}, Case{32768, -32768}, Case{70000, 70000 - 65536},
                          Case{-70000, -70000 + 65536}}) {
        EXPECT_EQ(KorAcadUtils::SetVar(L"USERI1", c.written), 1) << c.written;
        int value = 12345;
        EXPECT_EQ(KorAcadUtils::GetVar(L"USERI1", value), 1) << c.written;
        EXPECT_EQ(value, c.read) << c.written;
    }
}

TEST_F(KorAcadUtilsTest, GetVarOfAnotherTypeOrUnknownNameLeavesTheOutputUntouched)
{
    // Each output starts as a sentinel. A variable of another type or an unknown name must return
    // 0 and write nothing.
    double real = -7.0;
    int integer = -7;
    CString text(L"unchanged");
    EXPECT_EQ(KorAcadUtils::GetVar(L"FACETRES", text), 0);
    EXPECT_EQ(KorAcadUtils::GetVar(L"FACETRES", integer), 0);
    EXPECT_EQ(KorAcadUtils::GetVar(L"_VERNUM", real), 0);
    EXPECT_EQ(KorAcadUtils::GetVar(L"_VERNUM", integer), 0);
    EXPECT_EQ(KorAcadUtils::GetVar(L"USERI1", real), 0);
    EXPECT_EQ(KorAcadUtils::GetVar(L"NOSUCHVAR", real), 0);
    EXPECT_EQ(KorAcadUtils::GetVar(L"NOSUCHVAR", text), 0);
    EXPECT_EQ(real, -7.0);
    EXPECT_EQ(integer, -7);
    EXPECT_EQ(text, L"unchanged");
    EXPECT_EQ(KorAcadUtils::SetVar(L"FACETRES", 3), 0); // an integer into a real
}

TEST_F(KorAcadUtilsTest, RGBToColorReadsRedFromTheLowestByte)
{
    // Byte 0 is red, byte 1 green and byte 2 blue; the top byte is ignored. So 0xFF123456 gives
    // red 0x56, green 0x34 and blue 0x12, with a by-color method.
    const AcCmColor red = KorAcadUtils::RGBToColor(0x000000FF);
    EXPECT_TRUE(red.isByColor());
    EXPECT_EQ(red.red(), 255);
    EXPECT_EQ(red.green(), 0);
    EXPECT_EQ(red.blue(), 0);
    const AcCmColor mixed = KorAcadUtils::RGBToColor(0xFF123456);
    EXPECT_EQ(mixed.red(), 0x56);
    EXPECT_EQ(mixed.green(), 0x34);
    EXPECT_EQ(mixed.blue(), 0x12);
}

TEST_F(KorAcadUtilsTest, GetLayerOfEntitiesThatCanAndCannotBeOpened)
{
    const AcDbObjectId line = AddLine(0);
    // The new line sits on layer 0. Both overloads report it, the second by overwriting name.
    EXPECT_EQ(KorAcadUtils::GetLayer(line), L"0");
    CString name(L"before");
    KorAcadUtils::GetLayer(line, name);
    EXPECT_EQ(name, L"0");

    // A null id and the model-space block record, which is no entity, cannot be opened as
    // entities.
    const AcDbObjectId cannotOpen[] = {AcDbObjectId::kNull,
                                       acdbHostApplicationServices()->workingDatabase()->modelSpaceId()};
    for (const AcDbObjectId& id : cannotOpen) {
        name = L"before";
        KorAcadUtils::GetLayer(id, name);
        // On failure the out-parameter keeps its value and the returning overload gives an empty
        // string.
        EXPECT_EQ(name, L"before");
        EXPECT_TRUE(KorAcadUtils::GetLayer(id).IsEmpty());
    }
}

TEST_F(KorAcadUtilsTest, EraseEntityNeverRestoresAnErasedEntity)
{
    const AcDbObjectId line = AddLine(0);
    EXPECT_EQ(KorAcadUtils::EraseEntity(line), 1);
    EXPECT_TRUE(line.isErased());
    // Erasing an erased entity fails and leaves it erased rather than toggling it back.
    EXPECT_EQ(KorAcadUtils::EraseEntity(line), 0);
    EXPECT_TRUE(line.isErased());

    const AcDbObjectId open = AddLine(0);
    AcDbEntity* reader = nullptr;
    ASSERT_EQ(acdbOpenAcDbEntity(reader, open, AcDb::kForRead), Acad::eOk);
    // While another reader holds the line open, erase fails and the line stays.
    EXPECT_EQ(KorAcadUtils::EraseEntity(open), 0);
    reader->close();
    EXPECT_FALSE(open.isErased());
    EXPECT_EQ(KorAcadUtils::EraseEntity(AcDbObjectId::kNull), 0);
    EXPECT_EQ(KorAcadUtils::EraseEntity(acdbHostApplicationServices()->workingDatabase()->modelSpaceId()), 0);
}

TEST_F(KorAcadUtilsTest, AppendEntityGoesToModelSpaceAndStaysOpen)
{
    auto* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 1));
    AcDbObjectId id;
    // With no record given, AppendEntity opens and closes model space itself. This leaves only the
    // entity open, for write, carrying its new id.
    ASSERT_EQ(KorAcadUtils::AppendEntity(line, id, nullptr), Acad::eOk);
    EXPECT_EQ(line->objectId(), id);
    EXPECT_EQ(line->blockId(), acdbHostApplicationServices()->workingDatabase()->modelSpaceId());
    EXPECT_TRUE(line->isWriteEnabled());
    EXPECT_EQ(arxtest::OpenObjectCount(), 1); // only the entity; the record was closed
    // A second append of the same entity reports eAlreadyInDb.
    EXPECT_EQ(KorAcadUtils::AppendEntity(line, id, nullptr), Acad::eAlreadyInDb);
    line->close();
    EXPECT_EQ(arxtest::ModelSpaceEntities(), std::vector<AcDbObjectId>{id});

    // With a record given, the record stays open for the caller.
    AcDbBlockTableRecord* record = nullptr;
    ASSERT_EQ(acdbOpenObject(record, acdbHostApplicationServices()->workingDatabase()->modelSpaceId(),
                             AcDb::kForWrite),
              Acad::eOk);
    auto* second = new AcDbLine;
    AcDbObjectId secondId;
    // A record the caller opened for write is used and left open.
    EXPECT_EQ(KorAcadUtils::AppendEntity(second, secondId, record), Acad::eOk);
    EXPECT_TRUE(record->isWriteEnabled());
    second->close();
    record->close();
    EXPECT_EQ(arxtest::ModelSpaceEntities(), (std::vector<AcDbObjectId>{id, secondId}));
}

TEST_F(KorAcadUtilsTest, AppendEntityReportsAModelSpaceThatCannotBeOpened)
{
    AcDbBlockTableRecord* reader = nullptr;
    ASSERT_EQ(acdbOpenObject(reader, acdbHostApplicationServices()->workingDatabase()->modelSpaceId(),
                             AcDb::kForRead),
              Acad::eOk);
    AcDbLine line;
    AcDbObjectId id;
    // Model space held open for read makes the append fail with that status and leaves id null.
    EXPECT_EQ(KorAcadUtils::AppendEntity(&line, id, nullptr), Acad::eWasOpenForRead);
    EXPECT_TRUE(id.isNull());
    reader->close();
}

TEST_F(KorAcadUtilsTest, SelectObjectsAppendsInSelectionOrderAndHighlights)
{
    const AcDbObjectId a = AddLine(0xA1);
    const AcDbObjectId b = AddLine(0xA2);
    const AcDbObjectId c = AddLine(0xA3);
    // The replies pick C, then A, then end. ids follow pick order, and flag 1 highlights both
    // picks but not B.
    arxtest::SetInput("#A3\n#A1\n\n");
    AcDbObjectIdArray ids;
    ASSERT_EQ(KorAcadUtils::SelectObjects(L"", 1, ids), 1);
    ASSERT_EQ(ids.length(), 2);
    EXPECT_EQ(ids[0], c);
    EXPECT_EQ(ids[1], a);
    EXPECT_TRUE(arxtest::IsHighlighted(a));
    EXPECT_FALSE(arxtest::IsHighlighted(b));
    EXPECT_TRUE(arxtest::IsHighlighted(c));
    // rfind from 0 only matches at the start, so the transcript must begin with the default
    // prompt.
    EXPECT_EQ(arxtest::Transcript().rfind(L"Select objects: ", 0), 0u);

    // A prompt of its own, of any length, and no highlighting; the array is appended to.
    const CString prompt = CString(L'P', 300) + L": ";
    arxtest::SetInput("#A2\n\n");
    ASSERT_EQ(KorAcadUtils::SelectObjects(prompt, 0, ids), 1);
    ASSERT_EQ(ids.length(), 3);
    EXPECT_EQ(ids[2], b);
    EXPECT_FALSE(arxtest::IsHighlighted(b));
    // The 300-character prompt is echoed whole before the reply.
    EXPECT_NE(arxtest::Transcript().find(prompt.str() + L"#A2\n"), std::wstring::npos);
}

TEST_F(KorAcadUtilsTest, SelectObjectsSkipsTheHighlightOfAnEntityItCannotOpen)
{
    const AcDbObjectId a = AddLine(0xA1);
    AcDbEntity* writer = nullptr;
    // With A held open for write, the helper cannot open it to highlight. The selection still
    // succeeds and A stays unhighlighted.
    ASSERT_EQ(acdbOpenAcDbEntity(writer, a, AcDb::kForWrite), Acad::eOk);
    arxtest::SetInput("#A1\n\n");
    AcDbObjectIdArray ids;
    EXPECT_EQ(KorAcadUtils::SelectObjects(L"", 1, ids), 1);
    EXPECT_EQ(ids.length(), 1);
    EXPECT_FALSE(writer->isHighlighted());
    writer->close();
}

TEST_F(KorAcadUtilsTest, CancelledOrEmptySelectionFails)
{
    const AcDbObjectId a = AddLine(0xA1);
    // A cancel after a pick, an empty selection and ended input all fail with the same message,
    // and ids keeps only its one prior entry.
    for (const char* input : {"#A1\n*Cancel*\n", "\n", ""}) {
        KorAcadUtils::SetError(L"");
        arxtest::SetInput(input);
        AcDbObjectIdArray ids;
        ids.append(a); // ids held before do not turn a failed selection into success
        EXPECT_EQ(KorAcadUtils::SelectObjects(L"", 1, ids), 0) << input;
        EXPECT_EQ(KorAcadUtils::GetError(), L"No entities selected") << input;
        EXPECT_EQ(ids.length(), 1);
    }
    // The pick of A that was then cancelled leaves it unhighlighted.
    EXPECT_FALSE(arxtest::IsHighlighted(a));
}

} // namespace
