/*
 * Checks the KorAcadUtils drawing helpers against a live host drawing. The helpers read one
 * entity's layer, colour, linetype and owner block, and keep their output arguments unchanged when
 * the id cannot be opened. They also find or create layers, set colours, append entities to model
 * space or a caller's owner, convert polygon meshes to polyface meshes, erase, highlight, sample
 * curves and export solids to SAT. Small builders (AddLine, Rgb, ErasedLine, OpenLayer, Grid,
 * Convert) set up drawing state for the tests. Each test opens every object it uses and closes it
 * again before it ends.
 */
#include <array>
#include <filesystem>
#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include <nlohmann/json.hpp>

#include "HostTest.h"
#include "TestSupport.h"

#include "KorAcadUtils.h"

namespace {

using KorAcadUtilsDatabaseTest = HostTest;
using Face = std::array<Adesk::Int16, 4>;

// A model-space line on the layer given (created when missing) with the colour.
AcDbObjectId AddLine(const wchar_t* layer, const AcCmColor& color)
{
    // The line is given its layer and colour before it is appended. So the "Parts" layer must
    // already exist once SetLayerAndColor returns, and the test finds it with FindLayer and the
    // create flag off.
    auto* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));
    EXPECT_EQ(KorAcadUtils::SetLayerAndColor(line, layer, color), Acad::eOk);
    return arxtest::AddToModelSpace(line);
}

// Each channel goes through a cast to an 8-bit unsigned value, so callers must pass 0..255; a
// larger number would be reduced modulo 256.
AcCmColor Rgb(int r, int g, int b)
{
    AcCmColor color;
    color.setRGB(static_cast<Adesk::UInt8>(r), static_cast<Adesk::UInt8>(g), static_cast<Adesk::UInt8>(b));
    return color;
}

// The id stays valid after the erase, but opening it for read fails from then on. Tests use it as
// an entity that can no longer be opened.
AcDbObjectId ErasedLine()
{
    const AcDbObjectId id = arxtest::AddToModelSpace(new AcDbLine);
    EXPECT_EQ(KorAcadUtils::EraseEntity(id), 1);
    return id;
}

// Returns null when the open fails, after recording the failure. Callers must check for null
// before use and must close the record.
AcDbLayerTableRecord* OpenLayer(AcDbObjectId id)
{
    AcDbLayerTableRecord* layer = nullptr;
    EXPECT_EQ(acdbOpenObject(layer, id, AcDb::kForRead), Acad::eOk);
    return layer;
}

TEST_F(KorAcadUtilsDatabaseTest, GettersReadOneOpenedEntity)
{
    const AcDbObjectId id = AddLine(L"Parts", Rgb(10, 20, 30));
    const AcDbObjectId layerId = KorAcadUtils::FindLayer(L"Parts", 0);
    ASSERT_FALSE(layerId.isNull());

    CString layer;
    AcCmColor color;
    KorAcadUtils::GetLayerAndColor(id, layer, color);
    EXPECT_EQ(layer, CString(L"Parts"));
    EXPECT_TRUE(color.isByColor());
    EXPECT_EQ(KorAcadUtils::GetColor(id).blue(), 30);
    EXPECT_EQ(KorAcadUtils::GetLayerId(id), layerId);
    // The packed colour keeps red in the low byte: red 10 = 0x0A, green 20 = 0x14, blue 30 = 0x1E,
    // which gives 0x1E140A.
    EXPECT_EQ(KorAcadUtils::GetEntityColor(id), 0x1E140Aul);
    EXPECT_EQ(KorAcadUtils::GetClassName(id), CString(L"AcDbLine"));
    EXPECT_EQ(KorAcadUtils::GetLinetype(id), CString(L"ByLayer"));
    // GetBlockId yields the owning block table record, so its name is the model space name.
    EXPECT_EQ(KorAcadUtils::GetBlockName(KorAcadUtils::GetBlockId(id)), CString(L"*Model_Space"));
    EXPECT_EQ(KorAcadUtils::GetOwnerBlockName(id), CString(L"*Model_Space"));
}

TEST_F(KorAcadUtilsDatabaseTest, LinetypeOfEntitiesReadFromADrawing)
{
    // The first line names the DASHED linetype with group 6. The second line has no linetype
    // group, so it falls back to ByLayer.
    const char* const kDrawing =
        "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLTYPE\n"
        "0\nLTYPE\n2\nDASHED\n3\n__ __\n72\n65\n73\n2\n40\n0.75\n49\n0.5\n74\n0\n49\n-0.25\n74\n0\n"
        "0\nENDTAB\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n"
        "0\nLINE\n5\nA1\n6\nDASHED\n10\n0\n20\n0\n30\n0\n11\n1\n21\n0\n31\n0\n"
        "0\nLINE\n5\nA2\n10\n0\n20\n0\n30\n0\n11\n1\n21\n0\n31\n0\n0\nENDSEC\n0\nEOF\n";
    ASSERT_TRUE(arxtest::LoadDxfText(kDrawing).ok);
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    AcDbLinetypeTable* table = nullptr;
    // The table is closed before the getters run, so it is not open for read when they open the
    // lines.
    ASSERT_EQ(db->getSymbolTable(table, AcDb::kForRead), Acad::eOk);
    AcDbObjectId dashed;
    EXPECT_EQ(table->getAt(L"DASHED", dashed), Acad::eOk);
    table->close();

    const std::vector<AcDbObjectId> lines = arxtest::ModelSpaceEntities();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(KorAcadUtils::GetLinetype(lines[0]), CString(L"DASHED"));
    EXPECT_EQ(KorAcadUtils::GetLinetypeId(lines[0]), dashed);
    EXPECT_FALSE(dashed.isNull());
    EXPECT_EQ(KorAcadUtils::GetLinetype(lines[1]), CString(L"ByLayer"));
    // For a ByLayer entity the id matches the database's own ByLayer linetype record, not a null
    // id.
    EXPECT_EQ(KorAcadUtils::GetLinetypeId(lines[1]), db->byLayerLinetype());
}

TEST_F(KorAcadUtilsDatabaseTest, GettersOfAnEntityThatCannotBeOpened)
{
    const AcDbObjectId line = arxtest::AddToModelSpace(new AcDbLine);
    const AcDbObjectId modelSpace = KorAcadUtils::GetBlockId(line);
    // There are three ids that cannot be opened as entities: a null id, an erased line, and the
    // model space block record, which is no entity. The output arguments start at sentinel values
    // so the test can show that no getter writes them on failure.
    for (const AcDbObjectId& id : {AcDbObjectId(), ErasedLine(), modelSpace}) {
        CString layer = L"kept";
        AcCmColor color = Rgb(1, 2, 3);
        AcDbObjectId out = line;
        KorAcadUtils::GetLayerAndColor(id, layer, color);
        KorAcadUtils::GetLinetype(id, layer);
        KorAcadUtils::GetColor(id, color);
        KorAcadUtils::GetLayerId(id, out);
        KorAcadUtils::GetBlockId(id, out);
        EXPECT_EQ(layer, CString(L"kept"));
        EXPECT_EQ(color.red(), 1);
        EXPECT_EQ(out, line);
        EXPECT_TRUE(KorAcadUtils::GetLayerId(id).isNull());
        EXPECT_TRUE(KorAcadUtils::GetBlockId(id).isNull());
        EXPECT_TRUE(KorAcadUtils::GetClassName(id).IsEmpty());
        EXPECT_TRUE(KorAcadUtils::GetLinetype(id).IsEmpty());
        // 0xFFFFFF is the value GetEntityColor returns when the entity cannot be opened.
        EXPECT_EQ(KorAcadUtils::GetEntityColor(id), 0xFFFFFFul);
        EXPECT_TRUE(KorAcadUtils::GetOwnerBlockName(id).IsEmpty());
    }
}

TEST_F(KorAcadUtilsDatabaseTest, BlockNameOfSomethingThatIsNoBlockRecordFails)
{
    const AcDbObjectId line = arxtest::AddToModelSpace(new AcDbLine);
    // The cases are a null id, an entity and a layer record. None is a block table record, so the
    // name lookup must fail and leave the output alone.
    for (const AcDbObjectId& id : {AcDbObjectId(), line, KorAcadUtils::FindLayer(L"0", 0)}) {
        CString name = L"kept";
        EXPECT_NE(KorAcadUtils::GetBlockName(id, name), Acad::eOk);
        EXPECT_EQ(name, CString(L"kept"));
        EXPECT_TRUE(KorAcadUtils::GetBlockName(id).IsEmpty());
    }
    CString name = L"kept";
    // An erased entity's owner cannot be looked up, so the output keeps "kept".
    EXPECT_NE(KorAcadUtils::GetOwnerBlockName(ErasedLine(), name), Acad::eOk);
    EXPECT_EQ(name, CString(L"kept"));
}

TEST_F(KorAcadUtilsDatabaseTest, FindLayerCreatesOnlyWhenAsked)
{
    AcDbObjectId id;
    // With the create flag 0, a missing layer gives eNullObjectId and a null id.
    EXPECT_EQ(KorAcadUtils::FindLayer(L"New", 0, id), Acad::eNullObjectId);
    EXPECT_TRUE(id.isNull());
    EXPECT_TRUE(KorAcadUtils::FindLayer(L"New", 0).isNull());

    // With the flag 1 the layer is added with colour index 7, and it is not frozen, locked or off.
    ASSERT_EQ(KorAcadUtils::FindLayer(L"New", 1, id), Acad::eOk);
    AcDbLayerTableRecord* layer = OpenLayer(id);
    ASSERT_TRUE(layer);
    EXPECT_EQ(layer->color().colorIndex(), 7);
    EXPECT_FALSE(layer->isFrozen() || layer->isLocked() || layer->isOff());
    layer->close();
    // A second lookup returns the same record rather than adding a duplicate.
    EXPECT_EQ(KorAcadUtils::FindLayer(L"New", 1), id);

    // A name the table refuses gives the table's status and adds nothing.
    EXPECT_EQ(KorAcadUtils::FindLayer(L"a<b", 1, id), Acad::eInvalidSymbolTableName);
    // After the refused name the table still has no such layer.
    EXPECT_TRUE(KorAcadUtils::FindLayer(L"a<b", 0).isNull());
}

TEST_F(KorAcadUtilsDatabaseTest, CreateLayerSetsTrueColourAndFlagsButKeepsAnExistingLayer)
{
    AcDbObjectId id;
    // The colour 0x0000FF has its red in the low byte, so it gives red 255. The three flags map to
    // frozen, locked and off, and this call sets frozen and off.
    ASSERT_EQ(KorAcadUtils::CreateLayer(L"Red", id, 0x0000FF, 1, 0, 1), Acad::eOk);
    AcDbLayerTableRecord* layer = OpenLayer(id);
    ASSERT_TRUE(layer);
    EXPECT_TRUE(layer->color().isByColor());
    EXPECT_EQ(layer->color().red(), 255);
    EXPECT_EQ(layer->color().green(), 0);
    EXPECT_EQ(layer->color().blue(), 0);
    EXPECT_TRUE(layer->isFrozen());
    EXPECT_FALSE(layer->isLocked());
    EXPECT_TRUE(layer->isOff());
    layer->close();

    AcDbObjectId again;
    // An existing layer is returned as it is: the new colour and flags are ignored and the same id
    // comes back.
    EXPECT_EQ(KorAcadUtils::CreateLayer(L"Red", again, 0xFF0000, 0, 1, 0), Acad::eOk);
    EXPECT_EQ(again, id);
    layer = OpenLayer(id);
    ASSERT_TRUE(layer);
    EXPECT_EQ(layer->color().red(), 255);
    EXPECT_TRUE(layer->isFrozen());
    EXPECT_FALSE(layer->isLocked());
    layer->close();

    // This overload takes no id output and still reports the table's refusal of an empty name.
    EXPECT_EQ(KorAcadUtils::CreateLayer(L"", 0, 0, 0, 0), Acad::eInvalidSymbolTableName);
}

TEST_F(KorAcadUtilsDatabaseTest, LayerColourLookups)
{
    ASSERT_EQ(KorAcadUtils::CreateLayer(L"Red", 0x0000FF, 0, 0, 0), Acad::eOk);
    int index = -5;
    EXPECT_EQ(KorAcadUtils::GetLayerColorIndex(L"Red", index), Acad::eOk);
    // The layer set to pure red through the true colour reports colour index 1.
    EXPECT_EQ(index, 1);
    unsigned long color = 0;
    EXPECT_EQ(KorAcadUtils::GetLayerColor(L"Red", color), Acad::eOk);
    EXPECT_EQ(color, 0x0000FFul);
    EXPECT_EQ(KorAcadUtils::GetLayerColorIndex(L"0"), 7);

    index = -5;
    EXPECT_NE(KorAcadUtils::GetLayerColorIndex(L"Missing", index), Acad::eOk);
    EXPECT_EQ(index, -5);
    // The form without an output argument signals a missing layer with -1 rather than a status.
    EXPECT_EQ(KorAcadUtils::GetLayerColorIndex(L"Missing"), -1);
    EXPECT_NE(KorAcadUtils::GetLayerColor(L"Missing", color), Acad::eOk);
}

TEST_F(KorAcadUtilsDatabaseTest, SetColorFromOpenNurbsColour)
{
    struct Case
    {
        unsigned int value;
        bool byIndex;
        int r, g, b;
    };
    // An ON_Color of 0 becomes colour index 7. Setting only the top byte still gives a true colour
    // black. Otherwise the channels come from the low bytes upward, as red, green and blue:
    // 0x00FF8040 gives red 0x40, green 0x80 and blue 0xFF.
    for (const Case& c : {Case{0u, true, 0, 0, 0}, Case{0xFF000000u, false, 0, 0, 0},
                          Case{0x00FF8040u, false, 0x40, 0x80, 0xFF}}) {
        AcDbLine line;
        ASSERT_EQ(KorAcadUtils::SetColor(&line, ON_Color(c.value)), Acad::eOk);
        EXPECT_EQ(line.color().isByACI(), c.byIndex) << std::hex << c.value;
        if (c.byIndex) {
            EXPECT_EQ(line.colorIndex(), 7);
        } else {
            EXPECT_EQ(line.color().red(), c.r) << std::hex << c.value;
            EXPECT_EQ(line.color().green(), c.g);
            EXPECT_EQ(line.color().blue(), c.b);
        }
    }
}

TEST_F(KorAcadUtilsDatabaseTest, SetLayerCreatesAMissingLayerAndLeavesAnEmptyNameAlone)
{
    AcDbLine line;
    const AcDbObjectId before = line.layerId();
    // An empty name is not an error; the line keeps the layer it had.
    EXPECT_EQ(KorAcadUtils::SetLayer(&line, L""), Acad::eOk);
    EXPECT_EQ(line.layerId(), before);

    // A missing layer is created on the way, so FindLayer without create then finds it.
    EXPECT_EQ(KorAcadUtils::SetLayer(&line, L"Fresh"), Acad::eOk);
    EXPECT_EQ(line.layerId(), KorAcadUtils::FindLayer(L"Fresh", 0));

    // A refused name leaves both layer and colour unchanged.
    EXPECT_EQ(KorAcadUtils::SetLayerAndColor(&line, L"bad*name", ON_Color(255, 0, 0)),
              Acad::eInvalidSymbolTableName);
    EXPECT_EQ(line.layerId(), KorAcadUtils::FindLayer(L"Fresh", 0));
    // The colour was not applied either, so the line keeps its default index colour.
    EXPECT_FALSE(line.color().isByColor());
}

TEST_F(KorAcadUtilsDatabaseTest, AppendEntityOnLayerPutsTheEntityIntoModelSpace)
{
    auto* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(2, 0, 0));
    AcDbObjectId id;
    // An ON_Color of 0 ends up as colour index 7, which the test checks below.
    ASSERT_EQ(KorAcadUtils::AppendEntityOnLayer(line, L"Out", ON_Color(0u), id, nullptr), Acad::eOk);
    EXPECT_EQ(line->objectId(), id);
    // The entity is returned still open for write. The caller owns that open and must close it.
    EXPECT_TRUE(line->isWriteEnabled()); // still open for the caller
    line->close();
    EXPECT_EQ(arxtest::ModelSpaceEntities(), std::vector<AcDbObjectId>{id});
    EXPECT_EQ(KorAcadUtils::GetLayer(id), CString(L"Out"));
    EXPECT_EQ(KorAcadUtils::GetColor(id).colorIndex(), 7);

    auto* second = new AcDbLine;
    // A null owner appends to model space, and an empty layer name leaves the layer unchanged.
    // Rgb(1,2,3) packs to 0x030201.
    ASSERT_EQ(KorAcadUtils::AppendEntityOnLayer(second, L"", Rgb(1, 2, 3), nullptr), Acad::eOk);
    const AcDbObjectId secondId = second->objectId();
    second->close();
    EXPECT_EQ(KorAcadUtils::GetEntityColor(secondId), 0x030201ul);
    EXPECT_EQ(arxtest::ModelSpaceEntities().size(), 2u);
}

TEST_F(KorAcadUtilsDatabaseTest, AppendToAnOwnerTheCallerKeepsOpen)
{
    const AcDbObjectId modelSpaceId = KorAcadUtils::GetBlockId(arxtest::AddToModelSpace(new AcDbLine));
    AcDbBlockTableRecord* owner = nullptr;
    // The caller holds model space open for write. The helper appends through that pointer and
    // must not close it.
    ASSERT_EQ(acdbOpenObject(owner, modelSpaceId, AcDb::kForWrite), Acad::eOk);
    auto* line = new AcDbLine;
    EXPECT_EQ(KorAcadUtils::AppendEntityOnLayer(line, L"L", Rgb(9, 9, 9), owner), Acad::eOk);
    line->close();
    EXPECT_TRUE(owner->isWriteEnabled());
    owner->close();
    EXPECT_EQ(arxtest::ModelSpaceEntities().size(), 2u);
}

TEST_F(KorAcadUtilsDatabaseTest, FailedAppendLeavesTheEntityWithTheCaller)
{
    // The unique_ptr keeps ownership because a refused layer name stops the append. The entity
    // never enters the drawing, and the id stays null.
    auto line = std::make_unique<AcDbLine>();
    AcDbObjectId id;
    EXPECT_EQ(KorAcadUtils::AppendEntityOnLayer(line.get(), L"a|b", ON_Color(1u), id, nullptr),
              Acad::eInvalidSymbolTableName);
    EXPECT_TRUE(id.isNull());
    EXPECT_TRUE(arxtest::ModelSpaceEntities().empty());

    // An entity already in the drawing is refused by the append itself.
    const AcDbObjectId resident = arxtest::AddToModelSpace(new AcDbLine);
    AcDbEntity* entity = nullptr;
    ASSERT_EQ(acdbOpenAcDbEntity(entity, resident, AcDb::kForWrite), Acad::eOk);
    // The entity already has an owner, so appending it again fails and model space still holds one
    // line.
    EXPECT_NE(KorAcadUtils::AppendEntity(entity, nullptr), Acad::eOk);
    entity->close();
    EXPECT_EQ(arxtest::ModelSpaceEntities().size(), 1u);
}

TEST_F(KorAcadUtilsDatabaseTest, PolyfaceAppendsPassTheMeshStatusWithoutLeaking)
{
    // The mesh is outside any database. Each append either takes ownership of the new record or
    // does not add it at all; the counts below show that no failed record was added.
    AcDbPolyFaceMesh mesh;
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(KorAcadUtils::AppendVertex(&mesh, AcGePoint3d(i, i * i, 0)), Acad::eOk);
    // Index 4 points past the three vertices, so the mesh refuses the record with
    // eInvalidFaceVertexIndex.
    EXPECT_EQ(KorAcadUtils::AppendFaceRecord(&mesh, 1, 2, 4, 0), Acad::eInvalidFaceVertexIndex);
    EXPECT_EQ(KorAcadUtils::AppendFaceRecord(&mesh, 1, -2, 3, 0), Acad::eOk);
    // The mesh refuses vertices once a face record exists.
    EXPECT_EQ(KorAcadUtils::AppendVertex(&mesh, AcGePoint3d()), Acad::eVertexAfterFace);
    EXPECT_EQ(mesh.numVertices(), 3);
    EXPECT_EQ(mesh.numFaces(), 1);
}

// A model-space polygon mesh of M x N vertices at (row, column, 0) with the
// number of vertex records given.
AcDbObjectId Grid(int m, int n, bool mClosed, bool nClosed, int vertices)
{
    // Vertex i is placed at (i / n, i % n, 0); with n = 4, vertex 6 lands at (1, 2, 0). The
    // vertices count may differ from m × n so that incomplete grids can be built.
    auto* mesh = new AcDbPolygonMesh;
    mesh->setMSize(static_cast<Adesk::Int16>(m));
    mesh->setNSize(static_cast<Adesk::Int16>(n));
    if (mClosed)
        mesh->makeMClosed();
    if (nClosed)
        mesh->makeNClosed();
    for (int i = 0; i < vertices; ++i)
        mesh->appendVertex(new AcDbPolygonMeshVertex(AcGePoint3d(i / n, i % n, 0)));
    return arxtest::AddToModelSpace(mesh);
}

// Converts the grid into a new polyface; the result, and the polyface's
// vertex positions and face records in order once it is in the drawing.
int Convert(AcDbObjectId grid, std::vector<AcGePoint3d>& points, std::vector<Face>& faces)
{
    // The polygon mesh is closed before the polyface is appended, so only one of them is open at a
    // time. The conversion fills the polyface before it is in any database.
    AcDbPolygonMesh* polygon = nullptr;
    EXPECT_EQ(acdbOpenObject(polygon, grid, AcDb::kForRead), Acad::eOk);
    auto* polyface = new AcDbPolyFaceMesh;
    const int result = KorAcadUtils::PolygonMeshToPolyFaceMesh(polygon, polyface);
    polygon->close();
    const AcDbObjectId id = arxtest::AddToModelSpace(polyface);
    AcDbPolyFaceMesh* mesh = nullptr;
    EXPECT_EQ(acdbOpenObject(mesh, id, AcDb::kForRead), Acad::eOk);
    // The iterator walks vertices and face records mixed together; the cast sorts them apart. The
    // iterator must be deleted, and each record closed, or objects stay open.
    AcDbObjectIterator* it = mesh->vertexIterator();
    for (; !it->done(); it->step()) {
        AcDbObject* record = nullptr;
        EXPECT_EQ(acdbOpenAcDbObject(record, it->objectId(), AcDb::kForRead), Acad::eOk);
        if (auto* v = AcDbPolyFaceMeshVertex::cast(record)) {
            points.push_back(v->position());
        } else if (auto* f = AcDbFaceRecord::cast(record)) {
            Face face{};
            for (Adesk::UInt16 k = 0; k < 4; ++k)
                f->getVertexAt(k, face[k]);
            faces.push_back(face);
        }
        record->close();
    }
    delete it;
    mesh->close();
    return result;
}

TEST_F(KorAcadUtilsDatabaseTest, PolygonMeshGivesOneFacePerCellClosingCellsIncluded)
{
    struct Case
    {
        bool mClosed, nClosed;
        size_t faces;
    };
    // On a 3 × 4 grid the open case has 2 × 3 = 6 cells. Closing N adds a column of cells (2 × 4 =
    // 8), closing M adds a row (3 × 3 = 9), and closing both gives 3 × 4 = 12.
    for (const Case& c :
         {Case{false, false, 6}, Case{false, true, 8}, Case{true, false, 9}, Case{true, true, 12}}) {
        std::vector<AcGePoint3d> points;
        std::vector<Face> faces;
        ASSERT_EQ(Convert(Grid(3, 4, c.mClosed, c.nClosed, 12), points, faces), 1);
        ASSERT_EQ(points.size(), 12u);
        EXPECT_EQ(points[6], AcGePoint3d(1, 2, 0));
        EXPECT_EQ(faces.size(), c.faces) << c.mClosed << c.nClosed;
        if (c.mClosed && c.nClosed) {
            // The corner cell wraps both ways. With 1-based numbers row by row, it links row 0
            // column 3 (4), row 2 column 3 (12), row 2 column 0 (9) and row 0 column 0 (1).
            EXPECT_EQ(faces.back(), (Face{4, 12, 9, 1}));
        }
    }

    std::vector<AcGePoint3d> points;
    std::vector<Face> faces;
    // With only two rows, the closing cells in M cover the same vertices as the cells before them,
    // in reverse order. For example, {4, 5, 2, 1} matches {1, 2, 5, 4}.
    ASSERT_EQ(Convert(Grid(2, 3, true, true, 6), points, faces), 1);
    EXPECT_EQ(faces,
              (std::vector<Face>{
                  {1, 2, 5, 4}, {2, 3, 6, 5}, {3, 1, 4, 6}, {4, 5, 2, 1}, {5, 6, 3, 2}, {3, 6, 4, 1}}));
}

TEST_F(KorAcadUtilsDatabaseTest, PolygonMeshThatIsNoFullGridOrTooLargeIsRefused)
{
    struct Case
    {
        int m, n, vertices;
    };
    // Too few rows or columns, a vertex missing or extra, and a grid whose
    // vertex numbers do not fit 16 bits (200 x 200) are refused untouched.
    for (const Case& c :
         {Case{1, 4, 4}, Case{3, 1, 3}, Case{0, 0, 0}, Case{3, 4, 11}, Case{3, 4, 13}, Case{200, 200, 0}}) {
        std::vector<AcGePoint3d> points;
        std::vector<Face> faces;
        // The polyface is still appended by Convert, but it must come back with no vertices and no
        // faces.
        EXPECT_EQ(Convert(Grid(c.m, c.n, true, true, c.vertices), points, faces), 0) << c.m << "x" << c.n;
        EXPECT_TRUE(points.empty());
        EXPECT_TRUE(faces.empty());
    }
}

TEST_F(KorAcadUtilsDatabaseTest, EraseEntitiesNeverRestoresAnErasedEntity)
{
    // An empty selection counts as success.
    EXPECT_EQ(KorAcadUtils::EraseEntities(AcDbObjectIdArray()), 1);

    const AcDbObjectId a = arxtest::AddToModelSpace(new AcDbLine);
    const AcDbObjectId b = ErasedLine();
    const AcDbObjectId c = arxtest::AddToModelSpace(new AcDbLine);
    AcDbObjectIdArray ids;
    // Duplicates, an entity already erased and a null id sit among the ids, and the call must
    // still succeed.
    for (const AcDbObjectId& id : {a, b, a, AcDbObjectId(), c})
        ids.append(id);
    EXPECT_EQ(KorAcadUtils::EraseEntities(ids), 1);
    for (const AcDbObjectId& id : {a, b, c}) {
        AcDbEntity* entity = nullptr;
        // Every entity, including the one erased beforehand, must be unopenable afterwards. An
        // erase that toggled b would bring it back.
        EXPECT_NE(acdbOpenAcDbEntity(entity, id, AcDb::kForRead), Acad::eOk);
    }
}

TEST_F(KorAcadUtilsDatabaseTest, HighlightEntityMarksIt)
{
    const AcDbObjectId id = arxtest::AddToModelSpace(new AcDbLine);
    KorAcadUtils::HighlightEntity(id);
    EXPECT_TRUE(arxtest::IsHighlighted(id));
    // A null id must be accepted without effect.
    KorAcadUtils::HighlightEntity(AcDbObjectId());
}

} // namespace

namespace {

TEST_F(KorAcadUtilsDatabaseTest, SampleCurveAppendsEvenSamplesAndTheEndPoint)
{
    // Steps that give no sampling (none: not positive, not a number, or far
    // too many samples) fail and leave the array as it was.
    struct Case
    {
        double step;
        std::vector<double> xs;
    };
    // A step of 3 over length 10 gives 0, 3, 6 and 9, then the end point 10. A step of 10 ends
    // exactly at the end, which is not repeated. A step of 25 yields only start and end. A step of
    // 1e-300 would need about 1e301 samples, so it fails like 0, -1 and NaN.
    for (const Case& c : {Case{3.0, {0, 3, 6, 9, 10}}, Case{10.0, {0, 10}}, Case{25.0, {0, 10}},
                          Case{0.0, {}}, Case{-1.0, {}}, Case{1e-300, {}}, Case{std::nan(""), {}}}) {
        AcDbLine line(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0));
        AcGePoint3dArray points;
        // Samples are appended after what the array already holds, and this point must stay first.
        points.append(AcGePoint3d(-5, -5, -5)); // kept in front of the samples
        KorAcadUtils::SetError(L"");
        EXPECT_EQ(KorAcadUtils::SampleCurve(&line, c.step, points), c.xs.empty() ? 0 : 1) << c.step;
        EXPECT_EQ(KorAcadUtils::GetError(), c.xs.empty() ? L"Curve cannot be sampled" : L"") << c.step;
        ASSERT_EQ(points.length(), static_cast<int>(c.xs.size()) + 1) << c.step;
        EXPECT_TRUE(points[0].isEqualTo(AcGePoint3d(-5, -5, -5)));
        for (size_t i = 0; i < c.xs.size(); ++i)
            EXPECT_TRUE(points[static_cast<int>(i) + 1].isEqualTo(AcGePoint3d(c.xs[i], 0, 0))) << c.step;
    }
    // A curve of no length cannot be sampled whatever the step.
    AcDbLine dot(AcGePoint3d(1, 1, 1), AcGePoint3d(1, 1, 1));
    AcGePoint3dArray points;
    // On failure nothing is appended.
    EXPECT_EQ(KorAcadUtils::SampleCurve(&dot, 1.0, points), 0);
    EXPECT_EQ(points.length(), 0);
}

TEST_F(KorAcadUtilsDatabaseTest, SampleCurveOfAPolylineBuiltByAppendVertex)
{
    // The polyline is outside any database and is built only through AppendVertex.
    AcDb3dPolyline polyline;
    for (const AcGePoint3d& p : {AcGePoint3d(0, 0, 0), AcGePoint3d(4, 0, 0), AcGePoint3d(4, 4, 0)})
        ASSERT_EQ(KorAcadUtils::AppendVertex(&polyline, p), Acad::eOk);
    AcGePoint3dArray points;
    EXPECT_EQ(KorAcadUtils::SampleCurve(&polyline, 2.0, points), 1);
    // Samples every 2 units along the length; the corner (4, 0, 0) falls on a sample because the
    // first leg is 4 long.
    const AcGePoint3d expected[] = {{0, 0, 0}, {2, 0, 0}, {4, 0, 0}, {4, 2, 0}, {4, 4, 0}};
    ASSERT_EQ(points.length(), 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(points[i].isEqualTo(expected[i])) << i;
}

TEST_F(KorAcadUtilsDatabaseTest, SampleCurveOfACircleEndsWhereItStarted)
{
    AcDbCircle circle(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, 1.0);
    AcGePoint3dArray points;
    // The circumference 2π divided by steps of π/2 gives four samples plus the end. The end point
    // equals the start, and the second sample is a quarter turn counter-clockwise at (0, 1, 0).
    EXPECT_EQ(KorAcadUtils::SampleCurve(&circle, std::numbers::pi / 2, points), 1);
    ASSERT_EQ(points.length(), 5);
    EXPECT_TRUE(points[1].isEqualTo(AcGePoint3d(0, 1, 0)));
    EXPECT_TRUE(points[4].isEqualTo(points[0]));
}

} // namespace

namespace {

// Each solid and body becomes one closed SAT body; an id that cannot be
// opened fails the output with the open's status and writes nothing.
// Every entity opened for the output is closed again.
TEST_F(KorAcadUtilsDatabaseTest, EntitiesToSATWritesOneBodyPerSolidOrBody)
{
    const AcDbObjectId line = arxtest::AddToModelSpace(new AcDbLine);
    const AcDbObjectId solid = arxtest::AddToModelSpace(arxtest::NewSolid("BOX 0,0,0 1,2,3"));
    const AcDbObjectId body = arxtest::AddToModelSpace(arxtest::NewBody("CONE 5,0,0 1 2"));
    const AcDbObjectId erased = arxtest::AddToModelSpace(arxtest::NewBody("SPHERE 0,0,0 1"));
    ASSERT_EQ(KorAcadUtils::EraseEntity(erased), 1);
    // Builds an id array from a brace list so each case can name its selection inline.
    const auto ids = [](std::initializer_list<AcDbObjectId> list) {
        AcDbObjectIdArray array;
        for (const AcDbObjectId& id : list)
            array.append(id);
        return array;
    };
    kortest::ScratchDir written;
    const std::filesystem::path good = written / "out.sat";
    // The line is skipped without error, and only the solid and the body are written.
    ASSERT_EQ(KorAcadUtils::EntitiesToSAT(ids({solid, line, body}), good.wstring().c_str()), 1);
    // Counts objects still open in the drawing; every open made for the export must have been
    // closed.
    EXPECT_EQ(arxtest::OpenObjectCount(), 0);

    kortest::ScratchDir dir;
    const std::filesystem::path path = dir / "out.sat";

    struct Case
    {
        AcDbObjectIdArray ids;
        const wchar_t* error;
    };
    // A selection with no solid or body fails as invalid input. A null or erased id fails the
    // whole output with that open status, even after a good solid.
    for (const Case& c : {Case{ids({}), L"Invalid Input"}, Case{ids({line}), L"Invalid Input"},
                          Case{ids({solid, AcDbObjectId()}), L"Null Object Id"},
                          Case{ids({solid, erased, body}), L"Was Erased"}}) {
        KorAcadUtils::SetError(L"");
        EXPECT_EQ(KorAcadUtils::EntitiesToSAT(c.ids, path.wstring().c_str()), 0);
        EXPECT_EQ(KorAcadUtils::GetError(), CString(c.error));
        EXPECT_EQ(arxtest::OpenObjectCount(), 0);
        // No partial file may be left behind by a failed export.
        EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
    }

    KOR_REQUIRE_SHARED(); // the rest reads the written file with the independent checker
    const kortest::CommandResult checked = kortest::RunChecker("check_sat.py", good, {"--strict"});
    ASSERT_EQ(checked.exitCode, 0) << checked.out << checked.err;
    const nlohmann::json summary = nlohmann::json::parse(checked.out);
    EXPECT_EQ(summary["bodies"], 2);
    // The cone's face count depends on FACETRES staying at 0.5 during the export.
    EXPECT_EQ(summary["faces"], 12 + 22); // a box, and a cone at FACETRES 0.5
    EXPECT_EQ(summary["coedges_without_partner"], 0);
}

} // namespace
