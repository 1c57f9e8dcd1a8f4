/*
 * Checks the plug-in's colour lookups against the host's colour table. The table's entries are
 * compared with the palette's hue rule and with the palette itself. Index-to-RGB packing is
 * checked with red in the lowest byte and white for any index outside the table. The entity tests
 * build layers, lines and a polyface mesh in the working database, then resolve colours both by
 * object id and from an entity already open for read. Unreadable entities and layers that cannot
 * be found are expected to give white.
 */
#include <vector>

#include "AcadColorTable.h"
#include "AciPalette.h"
#include "HostTest.h"
#include "KorAcadUtils.h"

namespace {

// Reads row aci - 1, so ACI 1 is row 0. The int entries are narrowed to bytes. The tests read
// indices 1 to 258, so the table must hold at least 258 rows.
AciRgb Entry(int aci)
{
    const int* c = AcadColorTable[aci - 1];
    return {static_cast<std::uint8_t>(c[0]), static_cast<std::uint8_t>(c[1]),
            static_cast<std::uint8_t>(c[2])};
}

// Renders a colour as "r,g,b" so all three channels compare in one EXPECT_EQ and a mismatch prints
// readably.
std::string Text(const AciRgb& c)
{
    return std::to_string(c.red) + "," + std::to_string(c.green) + "," + std::to_string(c.blue);
}

TEST(AcadColorTableTest, FollowsTheHueRuleWithItsOneException)
{
    // Only indices 10 to 249 are held to the computed rule. Index 112 is the single entry in that
    // range that differs from it, and it is pinned separately below.
    for (int aci = 10; aci <= 249; ++aci) {
        if (aci != 112) {
            EXPECT_EQ(Text(Entry(aci)), Text(AciPalette::ruleColor(aci))) << "ACI " << aci;
        }
    }
    // 255 x 0.3 = 76.5 rounds up.
    EXPECT_EQ(Text(Entry(16)), "77,0,0");
    // The table keeps 0,166,64 for 112 while the rule yields 0,166,83. Both values are pinned so
    // that a change on either side shows.
    EXPECT_EQ(Text(Entry(112)), "0,166,64");
    EXPECT_EQ(Text(AciPalette::ruleColor(112)), "0,166,83");
    // The rows past 255 (256 to 258) hold white.
    for (int aci = 256; aci <= 258; ++aci)
        EXPECT_EQ(Text(Entry(aci)), "255,255,255");
    // The host's palette, from which true colours get their index, is the same table.
    for (int aci = 1; aci <= 255; ++aci)
        EXPECT_EQ(Text(Entry(aci)), Text(AciPalette::color(aci))) << "ACI " << aci;
}

TEST(AcadColorTableTest, IndexToRgbPutsRedInTheLowestByteAndWhiteOutsideTheTable)
{
    struct Case
    {
        int aci;
        unsigned long rgb;
    };
    // The expected value packs red in bits 0-7, green in bits 8-15 and blue in bits 16-23. ACI 1
    // gives 0x0000FF, ACI 5 gives 0xFF0000, and 112's 0,166,64 gives 0x40A600. Indices 0, 256, -1
    // and 100000 fall outside the table and give white.
    for (const Case& c : std::vector<Case>{{1, 0x0000FF},
                                           {5, 0xFF0000},
                                           {7, 0xFFFFFF},
                                           {112, 0x40A600},
                                           {250, 0x545454},
                                           {0, 0xFFFFFF},
                                           {256, 0xFFFFFF},
                                           {-1, 0xFFFFFF},
                                           {100000, 0xFFFFFF}})
        EXPECT_EQ(KorAcadUtils::ColorIndexToRGB(c.aci), c.rgb) << c.aci;
}

using EntityColorTest = HostTest;

// Adds a layer coloured by the given index to the working database and returns its id. The record
// and the layer table are both closed before returning, so later lookups can open them.
AcDbObjectId AddLayer(const ACHAR* name, Adesk::UInt16 aci)
{
    AcDbLayerTable* table = nullptr;
    EXPECT_EQ(acdbHostApplicationServices()->workingDatabase()->getSymbolTable(table, AcDb::kForWrite),
              Acad::eOk);
    auto* record = new AcDbLayerTableRecord;
    record->setName(name);
    AcCmColor color;
    color.setColorIndex(aci);
    record->setColor(color);
    AcDbObjectId id;
    EXPECT_EQ(table->add(id, record), Acad::eOk);
    record->close();
    table->close();
    return id;
}

// Sets the colour and layer on a new line, adds it to model space and returns the id that
// AddToModelSpace gives.
AcDbObjectId AddLine(const AcCmColor& color, const ACHAR* layer = L"0")
{
    auto* line = new AcDbLine;
    line->setColor(color);
    line->setLayer(layer);
    return arxtest::AddToModelSpace(line);
}

// An ASSERT failure here returns from this helper only, so the calling test goes on and reports
// its own failures too.
void Erase(AcDbObjectId id)
{
    AcDbObject* object = nullptr;
    ASSERT_EQ(acdbOpenAcDbObject(object, id, AcDb::kForWrite), Acad::eOk);
    object->erase();
    object->close();
}

// Builds a colour by index. The tests use 256 for by layer and 0 for by block.
AcCmColor Aci(Adesk::UInt16 index)
{
    AcCmColor color;
    color.setColorIndex(index);
    return color;
}

TEST_F(EntityColorTest, EachColourMethodResolvesToRgb)
{
    // Layer Green has index 3, which the by-layer case on Green expects to resolve to 0x00FF00.
    AddLayer(L"Green", 3);
    struct Case
    {
        AcCmColor color;
        const ACHAR* layer;
        unsigned long rgb;
    };
    // The true colour 0x1E140A comes back unchanged. By layer on Green gives green, while by layer
    // on layer 0 gives white. By block on a model-space line has no owner to inherit from, so it
    // also gives white.
    const std::vector<Case> cases = {
        {Aci(1), L"0", 0x0000FF},       {Aci(5), L"Green", 0xFF0000},
        {Aci(112), L"0", 0x40A600},     {KorAcadUtils::RGBToColor(0x1E140A), L"0", 0x1E140A},
        {Aci(256), L"Green", 0x00FF00}, {Aci(256), L"0", 0xFFFFFF},
        {Aci(0), L"Green", 0xFFFFFF},
    };
    for (const Case& c : cases) {
        const AcDbObjectId id = AddLine(c.color, c.layer);
        unsigned long rgb = 0;
        // The by-id form returns a status and writes the RGB. The open-entity form below returns
        // only the RGB, and the two must agree.
        EXPECT_EQ(KorAcadUtils::GetEntityColor(id, rgb), Acad::eOk);
        EXPECT_EQ(rgb, c.rgb) << c.color.colorIndex();
        // The same colour from the entity while it is open.
        AcDbEntity* entity = nullptr;
        ASSERT_EQ(acdbOpenAcDbEntity(entity, id, AcDb::kForRead), Acad::eOk);
        EXPECT_EQ(KorAcadUtils::GetEntityColor(*entity), c.rgb) << c.color.colorIndex();
        entity->close();
    }
}

TEST_F(EntityColorTest, ByBlockTakesTheOwningEntitysColour)
{
    auto* mesh = new AcDbPolyFaceMesh;
    mesh->setColor(Aci(3));
    auto* vertex = new AcDbPolyFaceMeshVertex;
    vertex->setColor(Aci(0));
    mesh->appendVertex(vertex);
    // The vertex has its object id only once the mesh is in the database. After that point the
    // pointer is used for nothing but objectId.
    arxtest::AddToModelSpace(mesh);
    unsigned long rgb = 0;
    EXPECT_EQ(KorAcadUtils::GetEntityColor(vertex->objectId(), rgb), Acad::eOk);
    EXPECT_EQ(rgb, 0x00FF00u);
    AcDbEntity* entity = nullptr;
    ASSERT_EQ(acdbOpenAcDbEntity(entity, vertex->objectId(), AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(KorAcadUtils::GetEntityColor(*entity), 0x00FF00u);
    entity->close();
}

TEST_F(EntityColorTest, EntitiesThatCannotBeReadStayWhite)
{
    const AcDbObjectId erased = AddLine(Aci(1));
    Erase(erased);
    unsigned long rgb = 0;
    // Even on failure the output is written: white overwrites the 0 set just before.
    EXPECT_EQ(KorAcadUtils::GetEntityColor(erased, rgb), Acad::eWasErased);
    EXPECT_EQ(rgb, 0xFFFFFFu);

    // The output is reset to 0 so that the white must come from the null-id call itself.
    rgb = 0;
    EXPECT_EQ(KorAcadUtils::GetEntityColor(AcDbObjectId::kNull, rgb), Acad::eNullObjectId);
    EXPECT_EQ(rgb, 0xFFFFFFu);
}

TEST_F(EntityColorTest, LayerThatCannotBeLookedUpGivesWhite)
{
    const AcDbObjectId layer = AddLayer(L"Red", 1);
    const AcDbObjectId line = AddLine(Aci(256), L"Red");
    // Red is index 1, which gives 0x0000FF. A name that is not in the layer table gives white.
    EXPECT_EQ(KorAcadUtils::GetLayerColor(L"Red"), 0x0000FFu);
    EXPECT_EQ(KorAcadUtils::GetLayerColor(L"Missing"), 0xFFFFFFu);

    // Once the layer is erased, the line still names Red. The by-id lookup still reports eOk, but
    // the colour falls back to white.
    Erase(layer);
    unsigned long rgb = 0;
    EXPECT_EQ(KorAcadUtils::GetEntityColor(line, rgb), Acad::eOk);
    EXPECT_EQ(rgb, 0xFFFFFFu);
}

} // namespace
