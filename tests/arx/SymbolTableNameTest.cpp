/*
 * Checks layer record names: setName accepts or refuses each listed name, and a layer table
 * refuses a record whose name is already present.
 */
#include "HostTest.h"

#include "arx.h"

namespace {

using SymbolTableNameTest = HostTest;

TEST_F(SymbolTableNameTest, RecordNamesAreCheckedAsTheDrawingEditorDoes)
{
    struct Case
    {
        std::wstring name;
        bool valid;
    };
    // Up to 255 characters pass and 256 fail. Space, '-', '_', '$' and a leading '*' are allowed;
    // every other listed mark, a tab and the empty name are refused.
    const Case cases[] = {
        {L"Walls", true}, {L"Level 2-a_b$", true}, {L"*Model_Space", true}, {std::wstring(255, L'x'), true},
        {L"", false},     {L"a<b", false},         {L"a>b", false},         {L"a/b", false},
        {L"a\\b", false}, {L"a\"b", false},        {L"a:b", false},         {L"a;b", false},
        {L"a?b", false},  {L"a*b", false},         {L"a|b", false},         {L"a,b", false},
        {L"a=b", false},  {L"a`b", false},         {L"a\tb", false},        {std::wstring(256, L'x'), false},
    };
    for (const Case& c : cases) {
        AcDbLayerTableRecord record;
        EXPECT_EQ(record.setName(c.name.c_str()), c.valid ? Acad::eOk : Acad::eInvalidSymbolTableName)
            << Utf8::Encode(c.name.c_str());
        // A refused name is not stored, so the fresh record's name stays empty.
        EXPECT_EQ(std::wstring(record.name()), c.valid ? c.name : L"");
    }
}

TEST_F(SymbolTableNameTest, AddingADuplicateNameIsRefused)
{
    AcDbLayerTable* table = nullptr;
    ASSERT_EQ(acdbHostApplicationServices()->workingDatabase()->getSymbolTable(table, AcDb::kForWrite),
              Acad::eOk);
    auto* record = new AcDbLayerTableRecord;
    ASSERT_EQ(record->setName(L"0"), Acad::eOk);
    AcDbObjectId id;
    // Layer "0" already exists in the working database, so add fails and leaves id null. The test
    // still owns the record, hence the delete.
    EXPECT_EQ(table->add(id, record), Acad::eDuplicateRecordName);
    EXPECT_TRUE(id.isNull());
    delete record;
    table->close();
}

} // namespace
