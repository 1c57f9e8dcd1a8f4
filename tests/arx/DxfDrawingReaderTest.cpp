/*
 * Tests DXF reading into the host drawing database, where text becomes entities, layers, blocks
 * and handles. Each test loads a text or file and then opens the resulting objects to check their
 * class, geometry, colour and layer, along with the warnings and errors the reader reports. Most
 * cases load into the working database through arxtest::LoadDxfText or LoadDxf. The worker tests
 * call DxfDrawingReader::readText on their own AcDbDatabase with a window size and compare each
 * result with a read done in one piece. The Opened guard makes sure that every object a test opens
 * is closed again, and an ezdxf comparison checks whole drawings when python3 can import ezdxf.
 */
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>
#include <sys/stat.h>

#include "ArxKeptEntity.h"
#include "DxfDrawingWriter.h"
#include "DxfText.h"
#include "EzdxfView.h"
#include "HostTest.h"
#include "TestSupport.h"
#include "Utf8.h"

#include "arx.h"

namespace {

using DxfDrawingReaderTest = HostTest;

std::string Entities(const std::string& body)
{
    return Dxf("0 SECTION / 2 ENTITIES\n" + body + "\n0 ENDSEC / 0 EOF");
}

// Opens an entity for read and closes it when the test is done with it.
template <class T> struct Opened
{
    // A failed open is recorded as a non-fatal failure and the test goes on; callers that must
    // have the object check object themselves before using it.
    explicit Opened(AcDbObjectId id) { EXPECT_EQ(acdbOpenObject(object, id, AcDb::kForRead), Acad::eOk); }
    // Closing in the destructor releases the object even when a later ASSERT returns early from
    // the test body.
    ~Opened()
    {
        if (object)
            object->close();
    }
    // Lets the guard be used like the entity pointer itself; object stays public so tests can
    // null-check it or cast it.
    T* operator->() const { return object; }
    T* object = nullptr;
};

// layer() hands back a string the caller owns, so it is copied into a wstring and freed with
// acutDelString; a null name comes back as an empty string.
std::wstring LayerOf(AcDbObjectId id)
{
    Opened<AcDbEntity> e(id);
    ACHAR* name = e->layer();
    std::wstring result = name ? name : L"";
    acutDelString(name);
    return result;
}

// Looks a layer up by name in the working database and returns nullptr when the table has no such
// name.
const AcDbLayerTableRecord* Layer(const ACHAR* name)
{
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    AcDbLayerTable* table = nullptr;
    // EXPECT_EQ rather than ASSERT_EQ, because gtest's fatal assertions only compile in functions
    // returning void and this one returns a pointer.
    EXPECT_EQ(db->getSymbolTable(table, AcDb::kForRead), Acad::eOk);
    AcDbObjectId id;
    const bool found = table->getAt(name, id) == Acad::eOk;
    // The table is closed before returning; the record is reached through objectAt without being
    // opened, so callers do not close it.
    table->close();
    return found ? AcDbLayerTableRecord::cast(db->objectAt(id)) : nullptr;
}

// A hand-made drawing with $HANDSEED 200, four layers and one block. Layer Hidden has flags 5,
// which by the DXF bits are 1 frozen and 4 locked, and colour -40, whose sign DXF reads as off;
// Rgb has true colour 660510, that is 0x0A141E. The entities cover a face, both mesh kinds, MTEXT,
// a paper-space point marked 67 1 and a circle with extrusion 0, 0, -1. Entities with no 5 group,
// the model-space POINT among them, get new handles.
const std::string kScene = Dxf(R"(
999 made by hand
0 SECTION / 2 HEADER / 9 $ACADVER / 1 AC1009 / 9 $HANDSEED / 5 200 / 0 ENDSEC
0 SECTION / 2 TABLES
0 TABLE / 2 LTYPE / 70 1 / 0 LTYPE / 2 CONTINUOUS / 70 0 / 0 ENDTAB
0 TABLE / 2 LAYER / 70 4
0 LAYER / 2 Green / 70 0 / 62 3
0 LAYER / 2 Hidden / 70 5 / 62 -40
0 LAYER / 2 Rgb / 70 0 / 62 7 / 420 660510
0 LAYER / 2 0 / 70 0 / 62 2
0 ENDTAB / 0 ENDSEC
0 SECTION / 2 BLOCKS / 0 BLOCK / 2 B / 0 3DFACE / 8 0 / 0 ENDBLK / 0 ENDSEC
0 SECTION / 2 ENTITIES
0 3DFACE / 5 A1 / 8 0 / 62 1 / 10 0 / 20 0 / 30 0 / 11 1 / 21 0 / 31 0 / 12 1 / 22 1 / 32 0 / 13 0 / 23 1 / 33 0.5
0 POLYLINE / 5 A2 / 8 Green / 66 1 / 70 64 / 71 4 / 72 2
0 VERTEX / 8 Green / 70 192 / 10 0 / 20 0 / 30 0
0 VERTEX / 8 Green / 70 192 / 10 1 / 20 0 / 30 0
0 VERTEX / 8 Green / 70 192 / 10 1 / 20 1 / 30 0
0 VERTEX / 8 Green / 70 192 / 10 0 / 20 1 / 30 0
0 VERTEX / 8 Green / 70 128 / 10 0 / 20 0 / 30 0 / 71 1 / 72 -2 / 73 3
0 VERTEX / 8 Green / 70 128 / 10 0 / 20 0 / 30 0 / 71 1 / 72 3 / 73 4 / 74 -4
0 SEQEND / 8 Green
0 POLYLINE / 5 A3 / 8 Layer New / 62 0 / 66 1 / 70 49 / 71 2 / 72 3
0 VERTEX / 70 64 / 10 0 / 20 0 / 30 0 / 0 VERTEX / 70 64 / 10 1 / 20 0 / 30 0
0 VERTEX / 70 64 / 10 2 / 20 0 / 30 0 / 0 VERTEX / 70 64 / 10 0 / 20 1 / 30 0
0 VERTEX / 70 64 / 10 1 / 20 1 / 30 0 / 0 VERTEX / 70 64 / 10 2 / 20 1 / 30 1
0 SEQEND
0 LINE / 5 C1 / 8 Rgb / 10 0 / 20 0 / 30 0 / 11 1 / 21 1 / 31 0
0 MTEXT / 5 C2 / 8 0 / 1 skipped / 10 0 / 20 0 / 30 0 / 40 1
0 CIRCLE / 5 C3 / 8 0 / 420 1315890 / 10 1 / 20 2 / 30 3 / 40 2.5
0 ARC / 5 C4 / 10 0 / 20 0 / 30 0 / 40 1 / 50 90 / 51 180
0 POLYLINE / 5 C5 / 70 8 / 0 VERTEX / 70 32 / 10 0 / 20 0 / 30 0 / 0 SEQEND
0 MTEXT / 5 C6 / 1 again
0 INSERT / 5 C7 / 2 B / 66 1 / 0 ATTRIB / 2 TAG / 1 v / 0 SEQEND
0 POINT / 10 4 / 20 5 / 30 6
0 POINT / 67 1 / 10 9 / 20 9 / 30 9
0 CIRCLE / 5 C8 / 10 1 / 20 2 / 30 3 / 40 1 / 210 0 / 220 0 / 230 -1
0 ENDSEC
0 SECTION / 2 OBJECTS / 0 DICTIONARY / 5 C / 0 ENDSEC
0 EOF
)");

// The paper-space POINT is not in this list, so index 10 is the model-space POINT and index 11 is
// circle C8.
TEST_F(DxfDrawingReaderTest, SceneGivesEntitiesInOrderWithHandlesLayersAndColours)
{
    const DxfDrawingReader::Result result = arxtest::LoadDxfText(kScene);
    ASSERT_TRUE(result.ok) << result.error;

    const std::vector<AcDbObjectId> ids = arxtest::ModelSpaceEntities();
    // A zero handle marks an entity with no 5 group in the file; that handle is checked on its own
    // below.
    const std::vector<std::pair<const ACHAR*, Adesk::UInt64>> expected = {
        {L"AcDbFace", 0xA1},        {L"AcDbPolyFaceMesh", 0xA2},
        {L"AcDbPolygonMesh", 0xA3}, {L"AcDbLine", 0xC1},
        {L"ArxKeptEntity", 0xC2},   {L"AcDbCircle", 0xC3},
        {L"AcDbArc", 0xC4},         {L"AcDb3dPolyline", 0xC5},
        {L"ArxKeptEntity", 0xC6},   {L"AcDbBlockReference", 0xC7},
        {L"AcDbPoint", 0},          {L"AcDbCircle", 0xC8},
    };
    ASSERT_EQ(ids.size(), expected.size());
    for (std::size_t i = 0; i < ids.size(); ++i) {
        Opened<AcDbEntity> e(ids[i]);
        EXPECT_STREQ(e->isA()->name(), expected[i].first);
        if (expected[i].second) {
            EXPECT_EQ(arxtest::HandleOf(ids[i]), expected[i].second);
        }
    }
    // The paper-space point is not in model space but in its own block.
    AcDbBlockTable* blocks = nullptr;
    ASSERT_EQ(acdbHostApplicationServices()->workingDatabase()->getSymbolTable(blocks, AcDb::kForRead),
              Acad::eOk);
    AcDbBlockTableRecord* paper = nullptr;
    // *Paper_Space holds only the point marked 67 1; that point is not also counted in model
    // space.
    ASSERT_EQ(blocks->getAt(L"*Paper_Space", paper, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(paper->entityIds().size(), 1u);
    paper->close();
    blocks->close();
    // The point has no handle in the file: it gets one from $HANDSEED on.
    EXPECT_GE(arxtest::HandleOf(ids[10]), 0x200u);

    // Face A1 names layer 0 and the model-space POINT names none, and both end on layer 0; A3 ends
    // on a layer that only the entity itself names.
    EXPECT_EQ(LayerOf(ids[0]), L"0");
    EXPECT_EQ(LayerOf(ids[1]), L"Green");
    EXPECT_EQ(LayerOf(ids[2]), L"Layer New");
    EXPECT_EQ(LayerOf(ids[10]), L"0");
    {
        // Face A1 has 62 1, mesh A2 has no 62 and so is ByLayer, and grid A3 has 62 0, which is
        // ByBlock. Circle C3 has 420 1315890, that is 0x141432, split below into red 0x14, green
        // 0x14 and blue 0x32.
        Opened<AcDbEntity> face(ids[0]), mesh(ids[1]), grid(ids[2]), circle(ids[5]);
        EXPECT_TRUE(face->color().isByACI());
        EXPECT_EQ(face->color().colorIndex(), 1);
        EXPECT_TRUE(mesh->color().isByLayer());
        EXPECT_TRUE(grid->color().isByBlock());
        ASSERT_TRUE(circle->color().isByColor());
        EXPECT_EQ(circle->color().red(), 0x14);
        EXPECT_EQ(circle->color().green(), 0x14);
        EXPECT_EQ(circle->color().blue(), 0x32);
    }

    // A kind the host does not model keeps its own groups, in file order.
    {
        Opened<ArxKeptEntity> text(ids[4]);
        ASSERT_TRUE(text.object);
        EXPECT_EQ(text->type(), "MTEXT");
        std::string groups;
        // Groups come out in file order, without the 5 handle and 8 layer groups, which the reader
        // takes for itself.
        for (const DxfKeptGroups::Group& g : text->groups().groups())
            groups += std::to_string(g.code) + "=" + g.value + " ";
        EXPECT_EQ(groups, "1=skipped 10=0 20=0 30=0 40=1 ");
    }

    // One warning per kind kept as read, with its count; the attributes
    // that follow the block reference are passed over.
    EXPECT_EQ(result.warnings, std::vector<std::string>{"kept 2 MTEXT entities as read (not modelled)"});
}

// Reads the scene again to check face corners, polyface records, polygon mesh sizes and closure,
// arc angles and an extruded circle.
TEST_F(DxfDrawingReaderTest, SceneGeometryAndMeshRecords)
{
    ASSERT_TRUE(arxtest::LoadDxfText(kScene).ok);
    const std::vector<AcDbObjectId> ids = arxtest::ModelSpaceEntities();

    Opened<AcDbFace> face(ids[0]);
    AcGePoint3d corner;
    // Corner 3 comes from groups 13, 23 and 33; only indices 0..3 exist, so index 4 gives
    // eInvalidIndex.
    ASSERT_EQ(face->getVertexAt(3, corner), Acad::eOk);
    EXPECT_TRUE(corner.isEqualTo(AcGePoint3d(0, 1, 0.5)));
    EXPECT_EQ(face->getVertexAt(4, corner), Acad::eInvalidIndex);

    // A2 has 70 64, a polyface mesh: VERTEX flags 192 (128 + 64) mark its vertices and 128 alone
    // marks face records, giving 4 vertices and 2 faces.
    Opened<AcDbPolyFaceMesh> mesh(ids[1]);
    EXPECT_EQ(mesh->numVertices(), 4);
    EXPECT_EQ(mesh->numFaces(), 2);
    std::vector<std::string> records;
    AcDbObjectIterator* it = mesh->vertexIterator();
    for (; !it->done(); it->step()) {
        AcDbObject* record = nullptr;
        ASSERT_EQ(acdbOpenAcDbObject(record, it->objectId(), AcDb::kForRead), Acad::eOk);
        // Vertices and face records share one iterator, so each record is told apart by cast, and
        // every record must be owned by the mesh.
        if (auto* v = AcDbPolyFaceMeshVertex::cast(record)) {
            records.push_back("v " + std::to_string(v->position().x) + "," + std::to_string(v->position().y));
        } else if (auto* f = AcDbFaceRecord::cast(record)) {
            std::string text = "f";
            for (Adesk::UInt16 i = 0; i < 4; ++i) {
                // 99 is a sentinel that would show an index never written. The expected 0 shows
                // that a face record without group 74 reports its fourth corner as 0.
                Adesk::Int16 n = 99;
                f->getVertexAt(i, n);
                text += " " + std::to_string(n);
            }
            records.push_back(text);
        }
        EXPECT_EQ(record->ownerId(), ids[1]);
        record->close();
    }
    delete it;
    // Negative indices keep the sign from the file, which DXF uses to mark an invisible edge: 72
    // -2 in the first face and 74 -4 in the second.
    EXPECT_EQ(records,
              (std::vector<std::string>{"v 0.000000,0.000000", "v 1.000000,0.000000", "v 1.000000,1.000000",
                                        "v 0.000000,1.000000", "f 1 -2 3 0", "f 1 3 4 -4"}));

    // A3 has 70 49 = 1 + 16 + 32, a polygon mesh closed in M and in N. Groups 71 2 and 72 3 give 2
    // x 3 = 6 vertices, and the last of them is at (2, 1, 1).
    Opened<AcDbPolygonMesh> grid(ids[2]);
    EXPECT_EQ(grid->mSize(), 2);
    EXPECT_EQ(grid->nSize(), 3);
    EXPECT_EQ(grid->isMClosed(), 1);
    EXPECT_EQ(grid->isNClosed(), 1);
    int count = 0;
    AcGePoint3d last;
    it = grid->vertexIterator();
    for (; !it->done(); it->step(), ++count) {
        AcDbPolygonMeshVertex* v = nullptr;
        ASSERT_EQ(acdbOpenObject(v, it->objectId(), AcDb::kForRead), Acad::eOk);
        last = v->position();
        v->close();
    }
    delete it;
    EXPECT_EQ(count, 6);
    EXPECT_TRUE(last.isEqualTo(AcGePoint3d(2, 1, 1)));

    Opened<AcDbArc> arc(ids[6]);
    // The file gives the arc angles in degrees, 50 90 and 51 180, and the entity holds them in
    // radians.
    EXPECT_NEAR(arc->startAngle(), M_PI / 2, 1e-12);
    EXPECT_NEAR(arc->endAngle(), M_PI, 1e-12);
    Opened<AcDbCircle> circle(ids[5]);
    EXPECT_DOUBLE_EQ(circle->radius(), 2.5);
    EXPECT_TRUE(circle->center().isEqualTo(AcGePoint3d(1, 2, 3)));
    // Centres are given in the plane's own coordinates: seen from below, x turns round.
    Opened<AcDbCircle> below(ids[11]);
    // Circle C8's centre (1, 2, 3) is in its OCS. With normal (0, 0, -1), the arbitrary-axis rule
    // gives an x axis of (-1, 0, 0) and a y axis of (0, 1, 0), so the world centre is (-1, 2, -3).
    EXPECT_TRUE(below->center().isEqualTo(AcGePoint3d(-1, 2, -3)));
    EXPECT_TRUE(below->normal().isEqualTo(AcGeVector3d(0, 0, -1)));
}

// Checks layer records: colour from 62, flags from 70, off from a negative 62, true colour from
// 420, and a layer made for a name that only an entity uses.
TEST_F(DxfDrawingReaderTest, LayersKeepColoursAndFlagsAndAreMadeWhenMissing)
{
    ASSERT_TRUE(arxtest::LoadDxfText(kScene).ok);
    const AcDbLayerTableRecord* green = Layer(L"Green");
    ASSERT_NE(green, nullptr);
    EXPECT_EQ(green->color().colorIndex(), 3);
    EXPECT_FALSE(green->isOff() || green->isFrozen() || green->isLocked());

    const AcDbLayerTableRecord* hidden = Layer(L"Hidden");
    ASSERT_NE(hidden, nullptr);
    // The file writes 62 -40; the record keeps 40 and turns the sign into the off flag.
    EXPECT_EQ(hidden->color().colorIndex(), 40);
    EXPECT_TRUE(hidden->isOff());
    EXPECT_TRUE(hidden->isFrozen());
    EXPECT_TRUE(hidden->isLocked());

    const AcDbLayerTableRecord* rgb = Layer(L"Rgb");
    ASSERT_NE(rgb, nullptr);
    ASSERT_TRUE(rgb->color().isByColor());
    // 420 660510 is 0x0A141E, split into 0x0A, 0x14 and 0x1E.
    EXPECT_EQ(rgb->color().red(), 0x0A);
    EXPECT_EQ(rgb->color().green(), 0x14);
    EXPECT_EQ(rgb->color().blue(), 0x1E);

    // Layer 0 takes the file's colour 2 like any other layer.
    EXPECT_EQ(Layer(L"0")->color().colorIndex(), 2);
    // Named only by an entity: made with ACI 7.
    ASSERT_NE(Layer(L"Layer New"), nullptr);
    EXPECT_EQ(Layer(L"Layer New")->color().colorIndex(), 7);
}

// Each malformed text must fail with an error that begins with the given text, print nothing to
// stderr and leave the working drawing as it was.
TEST_F(DxfDrawingReaderTest, MalformedFilesFailWithTheLineAndKeepTheWorkingDrawing)
{
    // The line added before the loads is the drawing that every failed load must keep: model space
    // still counts one entity afterwards.
    arxtest::AddToModelSpace(new AcDbLine);
    struct Case
    {
        std::string text;
        std::string error;
    };
    const std::vector<Case> cases = {
        {"", "line 1: no DXF data"},
        {"AutoCAD Binary DXF\r\n\x1a", "line 1: binary DXF files are not supported"},
        {Dxf("0 SECTION / 2 ENTITIES / 0 LINE").substr(0, 23), "line 5: group 0 has no value line"},
        {Dxf("0 SECTION / 2 ENTITIES / 0 LINE / x1 0"), "line 7: expected a group code, found \"x1\""},
        {Entities("0 LINE / 10 1.5e"), "line 7: group 10 needs a finite number, found \"1.5e\""},
        {Entities("0 POINT / 20 nan"), "line 7: group 20 needs a finite number, found \"nan\""},
        {Dxf("0 SECTION / 2 ENTITIES / 0 LINE"),
         "line 7: end of file inside the section that starts at line 1"},
        {Dxf("0 SECTION / 0 ENDSEC"), "line 1: SECTION without a name"},
        {Dxf("0 LINE / 0 EOF"), "line 1: expected SECTION or EOF, found \"LINE\""},
        {Entities("0 POLYLINE / 70 64 / 0 VERTEX / 70 192 / 0 LINE"), "line 5: POLYLINE without SEQEND"},
        {Entities("0 VERTEX / 70 192"), "line 5: VERTEX outside a POLYLINE"},
        {Entities(
             "0 POLYLINE / 70 64 / 0 VERTEX / 70 192 / 0 VERTEX / 70 128 / 71 1 / 72 2 / 73 3 / 0 SEQEND"),
         "line 13: face record with a vertex number outside the mesh's vertices, or more than 32767 faces"},
        {Entities("0 POLYLINE / 70 64 / 0 VERTEX / 70 192 / 0 VERTEX / 70 128 / 71 1 / 72 1 / 73 1 / 0 "
                  "VERTEX / 70 192 / 0 SEQEND"),
         "line 23: mesh vertex after a face record"},
        {Entities("0 POLYLINE / 70 64 / 0 VERTEX / 70 0 / 0 SEQEND"),
         "line 9: VERTEX of a polyface mesh is neither"},
        {Entities("0 POLYLINE / 70 64 / 0 VERTEX / 70 128 / 71 40000 / 0 SEQEND"),
         "line 13: group 71 value 40000 outside -32767..32767"},
        {Entities("0 POLYLINE / 70 16 / 71 1 / 72 3 / 0 SEQEND"),
         "line 5: polygon mesh of 1 x 3 vertices (each size must lie in 2..256)"},
        {Entities("0 POLYLINE / 70 16 / 71 2 / 72 257 / 0 SEQEND"), "line 5: polygon mesh of 2 x 257"},
        {Entities("0 3DFACE / 62 300"), "line 7: colour number 300 outside 0..256"},
        {Entities("0 3DFACE / 5 XYZ"), "line 7: group 5 needs a hexadecimal number"},
        {Entities("0 3DFACE / 5 10000000000000"), "line 7: handle 10000000000000 out of range"},
        {Dxf("0 SECTION / 2 HEADER / 9 $HANDSEED / 5 FFFFFFFFFFFFFFFF / 0 ENDSEC"),
         "line 7: handle FFFFFFFFFFFFFFFF out of range"},
        {Dxf("0 SECTION / 2 TABLES / 0 TABLE / 2 LAYER / 0 LAYER / 70 0 / 0 ENDTAB / 0 ENDSEC"),
         "line 9: LAYER without a name"},
        {Dxf("0 SECTION / 2 TABLES / 0 TABLE / 2 LAYER / 0 LAYER / 2 L / 62 0 / 0 ENDTAB / 0 ENDSEC"),
         "line 13: layer colour 0"},
        {Dxf("0 SECTION / 2 BLOCKS / 0 BLOCK / 2 B / 10 x / 0 ENDBLK / 0 ENDSEC"),
         "line 9: group 10 needs a finite number"},
    };
    for (const Case& c : cases) {
        // The drawing read in part is dropped with no object left open.
        testing::internal::CaptureStderr();
        const DxfDrawingReader::Result result = arxtest::LoadDxfText(c.text);
        // An empty stderr is the check that dropping the partly read drawing reports nothing.
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << c.text;
        EXPECT_FALSE(result.ok) << c.text;
        // Cutting the error to the expected length turns the comparison into a prefix test.
        EXPECT_EQ(result.error.substr(0, c.error.size()), c.error) << c.text;
        EXPECT_EQ(arxtest::ModelSpaceEntities().size(), 1u);
    }
}

// Reads each text once alone and then with windows of 16, 61 and 200 and one larger than the text.
// It expects the same ok flag, error, warnings and written DXF every time, and no open objects.
TEST_F(DxfDrawingReaderTest, EntitiesMadeAheadOnWorkersReadAsTheReaderAloneReadsThem)
{
    // Workers make 3D faces and VERTEX records ahead of the reader; records
    // whose flags mark another kind than their polyline's, entities with
    // followers and entities at fault must still read as the reader alone
    // reads them, with the same warnings and the same first error.
    const std::string blocks = R"(0 SECTION / 2 BLOCKS
0 BLOCK / 2 B / 10 1 / 20 2 / 30 3 / 0 3DFACE / 8 InBlock / 10 1 / 0 POLYLINE / 70 64
0 VERTEX / 70 192 / 10 1 / 20 0 / 30 0 / 0 VERTEX / 70 192 / 0 VERTEX / 70 128 / 71 1 / 72 2 / 73 1
0 SEQEND / 0 ENDBLK / 0 BLOCK / 2 *Model_Space / 0 3DFACE / 10 7 / 0 ENDBLK / 0 ENDSEC
)";
    // Covers a repeated handle F1 carried by a paper-space face with true colour, a long layer
    // name, a face with followers, and vertex records with their own layers and colours. It also
    // covers VERTEX flags that name another kind than their POLYLINE, and POLYLINEs with no 70
    // group.
    const std::string entities = R"(
0 3DFACE / 5 F1 / 8 Faces / 62 3 / 10 0 / 20 0 / 30 0 / 11 1 / 21 0 / 31 0 / 12 1 / 22 1 / 32 0
0 3DFACE / 5 F1 / 67 1 / 420 255 / 10 5 / 20 0 / 30 0
0 3DFACE / 8 A layer whose name is longer than most / 10 6
0 3DFACE / 8 Followed / 66 1 / 0 ATTRIB / 2 T / 0 SEQEND
0 POLYLINE / 5 B1 / 8 Mesh / 66 1 / 70 64
0 VERTEX / 70 192 / 10 0 / 20 0 / 30 0 / 0 VERTEX / 8 Own / 62 4 / 70 192 / 10 1 / 20 0 / 30 0
0 VERTEX / 8 A layer whose name is longer than most / 70 192 / 10 2 / 20 0 / 30 0
0 VERTEX / 70 64 / 10 1 / 20 1 / 30 0 / 0 VERTEX / 70 128 / 71 1 / 72 -2 / 73 3 / 0 SEQEND
0 POLYLINE / 70 16 / 71 2 / 72 2 / 0 VERTEX / 70 64 / 10 0 / 20 0 / 30 0
0 VERTEX / 70 192 / 10 1 / 20 0 / 30 0 / 0 VERTEX / 70 0 / 10 2 / 0 SEQEND
0 POLYLINE / 70 9 / 0 VERTEX / 70 32 / 10 0 / 20 0 / 30 1 / 0 VERTEX / 70 48 / 10 9 / 20 9 / 30 9
0 VERTEX / 70 0 / 10 3 / 20 0 / 30 2 / 0 SEQEND
0 POLYLINE / 30 2 / 0 VERTEX / 10 0 / 20 0 / 0 VERTEX / 70 16 / 10 5 / 0 VERTEX / 70 32 / 10 3 / 20 1
0 SEQEND / 0 3DFACE / 8 Last / 10 1 / 11 2
)";
    // Entities on layers the reader has found by the time workers make them.
    std::string known =
        "0 SECTION / 2 TABLES / 0 TABLE / 2 LAYER / 0 LAYER / 2 Walls / 62 3 / 0 ENDTAB / 0 ENDSEC\n"
        "0 SECTION / 2 ENTITIES\n";
    // 300 faces alternate between Roof, which the tables do not list, and Walls, which they do; i
    // % 3 puts Roof on every third face.
    for (int i = 0; i < 300; ++i)
        known +=
            "0 3DFACE / 8 " + std::string(i % 3 ? "Walls" : "Roof") + " / 10 " + std::to_string(i) + "\n";
    known += "0 POLYLINE / 8 Mesh / 70 64\n";
    // 300 mesh vertices alternate Roof and Walls, so both kinds of layer meet inside one POLYLINE.
    for (int i = 0; i < 300; ++i)
        known += "0 VERTEX / 8 " + std::string(i % 2 ? "Walls" : "Roof") + " / 70 192 / 10 " +
                 std::to_string(i) + "\n";
    known += "0 SEQEND / 0 ENDSEC / 0 EOF";
    // After the three whole drawings, the shorter texts place a layer named a<b, a colour of 300,
    // a bad number, repeated or overlong handles, or a faulty polyface at different points. As a
    // result, the first error and the warnings must come out the same however the text is split.
    const std::vector<std::string> texts = {
        kScene,
        Dxf(known),
        Dxf("0 SECTION / 2 HEADER / 0 ENDSEC\n" + blocks + "0 SECTION / 2 ENTITIES" + entities +
            "0 ENDSEC / 0 EOF"),
        Entities("0 3DFACE / 10 1 / 0 3DFACE / 8 a<b / 10 2 / 0 3DFACE / 10 3"),
        Entities("0 3DFACE / 10 1 / 0 3DFACE / 62 300 / 8 a<b / 0 3DFACE / 10 3"),
        Entities("0 3DFACE / 10 1 / 0 3DFACE / 10 x / 0 3DFACE / 10 3"),
        Entities("0 3DFACE / 5 F1 / 0 3DFACE / 5 F1 / 0 3DFACE / 5 10000000000000 / 0 3DFACE"),
        Entities("0 POLYLINE / 70 64 / 0 VERTEX / 8 a<b / 70 0 / 0 VERTEX / 70 192 / 0 SEQEND"),
        Entities("0 POLYLINE / 70 64 / 0 VERTEX / 70 192 / 0 VERTEX / 8 a<b / 70 192 / 0 SEQEND"),
        Entities("0 POLYLINE / 70 64 / 0 VERTEX / 70 192 / 0 VERTEX / 70 128 / 71 1 / 72 2 / 0 SEQEND"),
        Entities("0 POLYLINE / 70 64 / 0 VERTEX / 70 128 / 71 40000 / 0 VERTEX / 70 192 / 0 SEQEND"),
        Entities("0 POLYLINE / 70 64 / 0 VERTEX / 70 192 / 0 VERTEX / 70 128 / 71 1 / 0 VERTEX / 70 192 / "
                 "0 SEQEND"),
        Entities("0 VERTEX / 70 192 / 10 1"),
        // Vertex and face counts of a polyface mesh are not checked.
        Entities("0 POLYLINE / 70 64 / 71 abc / 72 99999999 / 0 VERTEX / 70 192 / 0 VERTEX / 70 128 / 71 1 / "
                 "72 1 / 73 1 / 0 SEQEND"),
    };
    {
        // The last text must read successfully on its own, so for it the loop compares two
        // successes rather than two matching failures.
        AcDbDatabase db;
        EXPECT_TRUE(DxfDrawingReader::readText(db, texts.back()).ok);
    }
    for (const std::string& text : texts) {
        AcDbDatabase alone;
        const DxfDrawingReader::Result expected = DxfDrawingReader::readText(alone, text);
        // text.size() + 1 is larger than the whole text, so the last window holds it in one piece.
        for (const std::size_t window :
             {std::size_t{16}, std::size_t{61}, std::size_t{200}, text.size() + 1}) {
            AcDbDatabase ahead;
            const DxfDrawingReader::Result result = DxfDrawingReader::readText(ahead, text, window);
            EXPECT_EQ(result.ok, expected.ok) << window << "\n" << text;
            EXPECT_EQ(result.error, expected.error) << window << "\n" << text;
            EXPECT_EQ(result.warnings, expected.warnings) << window << "\n" << text;
            // Writing both databases back to DXF compares every object at once, so objects made
            // ahead must match those the reader makes itself.
            EXPECT_EQ(DxfDrawingWriter::writeText(ahead), DxfDrawingWriter::writeText(alone))
                << window << "\n"
                << text;
            // No object may stay open once the read returns, whichever way the text was split.
            EXPECT_EQ(ahead.openObjectCount(), 0);
        }
    }

    // Read in one window, the first face was made ahead, not by the reader.
    AcDbDatabase ahead;
    // One window holding the whole of texts[2] lets the first face be made ahead. The test takes
    // storage().holds returning false as the mark of such a face.
    const DxfDrawingReader::Result read = DxfDrawingReader::readText(ahead, texts[2], texts[2].size() + 1);
    ASSERT_TRUE(read.ok) << read.error;
    AcDbBlockTableRecord* modelSpace = nullptr;
    ASSERT_EQ(acdbOpenObject(modelSpace, ahead.modelSpaceId(), AcDb::kForRead), Acad::eOk);
    const AcDbObject* first = ahead.objectAt(modelSpace->entityIds().front());
    modelSpace->close();
    ASSERT_TRUE(AcDbFace::cast(first));
    EXPECT_FALSE(ahead.storage().holds(first));
}

namespace fs = std::filesystem;
using ezdxfview::ExpectAsEzdxf;
using nlohmann::json;

// The kinds the host reads; ezdxf's others are skipped with a warning.
const std::set<std::string> kReadKinds = {
    "3DFACE", "3DSOLID", "ARC",      "BODY", "CIRCLE", "ELLIPSE", "HATCH",  "INSERT", "LINE", "LWPOLYLINE",
    "MLINE",  "POINT",   "POLYLINE", "RAY",  "REGION", "SOLID",   "SPLINE", "TEXT",   "XLINE"};

// Reads the file in one piece and in windows split on worker threads, and expects every layer and
// every entity of a kind it reads as ezdxf reads them; an entity it leaves out is named in a warning.
void ExpectReadAsEzdxfReadsIt(const fs::path& file)
{
    // ezdxfview::Read gives ezdxf's view of the file as JSON; null means no view was produced,
    // which fails the check.
    const json theirs = ezdxfview::Read(file);
    ASSERT_FALSE(theirs.is_null());
    const std::string text = kortest::ReadFile(file);
    // Window 0 reads the text in one piece; 61 and 4096 split it so that workers take part.
    for (const std::size_t window : {std::size_t{0}, std::size_t{61}, std::size_t{4096}}) {
        SCOPED_TRACE("window " + std::to_string(window));
        AcDbDatabase db;
        const DxfDrawingReader::Result read = DxfDrawingReader::readText(db, text, window);
        ASSERT_TRUE(read.ok) << read.error;
        std::map<std::string, json> ours;
        // Our entities are keyed by handle, the field both sides share, so each of ezdxf's
        // entities can be paired with ours.
        for (const json& e : ezdxfview::DescribeEntities(db))
            ours[e["handle"]] = e;
        std::size_t matched = 0;
        // e is taken by value, so the LWPOLYLINE flag mask below changes a copy and not theirs,
        // which the next window reads again.
        for (json e : theirs["entities"]) {
            const std::string type = e["type"], handle = e["handle"];
            const auto found = ours.find(handle);
            // An entity of a kind outside kReadKinds counts as matched only when ours holds it
            // under the same handle, and then its type must agree; otherwise it is passed over.
            if (!kReadKinds.count(type)) {
                // A kind the host does not model is kept as read, under its type and handle.
                if (found != ours.end()) {
                    EXPECT_EQ(found->second["type"], type) << handle;
                    ++matched;
                }
                continue;
            }
            // A read kind missing from ours needs a warning that names both the type and the
            // handle and contains the word skipped.
            if (found == ours.end()) {
                const bool warned =
                    std::any_of(read.warnings.begin(), read.warnings.end(), [&](const std::string& w) {
                        return w.find(type + " " + handle) != std::string::npos &&
                               w.find("skipped") != std::string::npos;
                    });
                EXPECT_TRUE(warned) << type << " " << handle << " left out without a warning";
                continue;
            }
            ++matched;
            // Of a lightweight polyline's flags the host keeps whether it is closed.
            if (type == "LWPOLYLINE")
                e["flags"] = e["flags"].get<int>() & 1;
            ExpectAsEzdxf(found->second, e, type + " " + handle);
        }
        // Every entity we made must have been matched, so no entity appears that ezdxf did not
        // list.
        EXPECT_EQ(matched, ours.size()) << "entities that ezdxf does not read";

        AcDbLayerTable* table = nullptr;
        ASSERT_EQ(db.getSymbolTable(table, AcDb::kForRead), Acad::eOk);
        for (const json& layer : theirs["layers"]) {
            const std::string name = layer["name"];
            // ezdxf adds a "Defpoints" layer to drawings that have none.
            if (text.find("\n" + name + "\n") == std::string::npos &&
                text.find("\n" + name + "\r\n") == std::string::npos)
                continue;
            AcDbObjectId id;
            // Names arrive from the JSON as UTF-8 and are decoded to ACHAR for the table lookup.
            const bool found = table->getAt(Utf8::Decode(name).c_str(), id) == Acad::eOk;
            EXPECT_TRUE(found) << name;
            const auto* record = found ? AcDbLayerTableRecord::cast(db.objectAt(id)) : nullptr;
            if (!record)
                continue;
            const AcCmColor c = record->color();
            json ourLayer = {
                {"off", record->isOff()}, {"frozen", record->isFrozen()}, {"locked", record->isLocked()}};
            // True colour is packed as red << 16 | green << 8 | blue, as 660510 = 0x0A141E is; an
            // ACI colour is negated when the layer is off, matching the DXF sign rule.
            if (c.isByColor())
                ourLayer["true_color"] = (c.red() << 16) | (c.green() << 8) | c.blue();
            else
                ourLayer["aci"] = record->isOff() ? -c.colorIndex() : c.colorIndex();
            ExpectAsEzdxf(ourLayer, layer, "layer " + name);
        }
        table->close();
        // Each window's database must end with no object left open.
        EXPECT_EQ(db.openObjectCount(), 0);
    }
}

// A drawing ezdxf writes, with every kind the export reads and enough faces for many windows, and the
// real drawings of the corpus read as ezdxf reads them.
TEST_F(DxfDrawingReaderTest, DrawingsReadAsEzdxfReadsThem)
{
    // The test is skipped, not failed, where python3 cannot import ezdxf.
    if (kortest::RunCommand({"/usr/bin/python3", "-c", "import ezdxf"}).exitCode != 0)
        GTEST_SKIP() << "python3-ezdxf is not installed";
    kortest::ScratchDir dir;
    const fs::path scene = dir / "scene.dxf";
    // make_scene_dxf.py writes the ezdxf scene into the scratch folder, and its stderr is shown if
    // it fails.
    const kortest::CommandResult made = kortest::RunCommand(
        {"/usr/bin/python3", (kortest::SourceDir() / "tests/arx/make_scene_dxf.py").string(),
         scene.string()});
    ASSERT_EQ(made.exitCode, 0) << made.err;
    {
        SCOPED_TRACE("ezdxf scene");
        ExpectReadAsEzdxfReadsIt(scene);
    }

    KOR_REQUIRE_SHARED();
    // Its HEADER section has no ENDSEC: ezdxf refuses it, the host reads on; only read here.
    const std::string refused = "qcad/spline007.dxf";
    const fs::path corpus = kortest::SharedDir() / "corpus" / "dxf";
    // Every regular file under corpus/dxf is compared; names are relative with forward slashes so
    // they can match refused.
    for (const auto& entry : fs::recursive_directory_iterator(corpus)) {
        if (!entry.is_regular_file())
            continue;
        const std::string name = entry.path().lexically_relative(corpus).generic_string();
        SCOPED_TRACE(name);
        // This file only has to read without error, since there is no ezdxf view to compare it
        // with.
        if (name == refused) {
            AcDbDatabase db;
            EXPECT_TRUE(DxfDrawingReader::readFile(db, entry.path().string()).ok);
            continue;
        }
        ExpectReadAsEzdxfReadsIt(entry.path());
    }
}

TEST_F(DxfDrawingReaderTest, ToleratesCrLfCommentsAndAMissingEof)
{
    // The reader must accept spaces before group codes, a plus sign, an exponent with a trailing
    // space, a 999 comment and the missing 0 EOF. With 10 +1, 20 -2.5E1 and no 30, the point is
    // (1, -25, 0).
    const std::string text =
        "999\ncomment\n  0\nSECTION\n2\nENTITIES\n0\nPOINT\n 10\n+1\n20\n-2.5E1 \n0\nENDSEC\n";
    std::string crlf;
    // Every LF becomes CRLF, so the whole text uses Windows line ends.
    for (char c : text)
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    const DxfDrawingReader::Result result = arxtest::LoadDxfText(crlf);
    ASSERT_TRUE(result.ok) << result.error;
    ASSERT_EQ(arxtest::ModelSpaceEntities().size(), 1u);
    Opened<AcDbPoint> point(arxtest::ModelSpaceEntities()[0]);
    EXPECT_TRUE(point->position().isEqualTo(AcGePoint3d(1, -25, 0)));
}

TEST_F(DxfDrawingReaderTest, PolygonMeshWithTheWrongRecordCountIsKeptAndWarnedAbout)
{
    const DxfDrawingReader::Result result =
        arxtest::LoadDxfText(Entities("0 POLYLINE / 5 F1 / 70 16 / 71 2 / 72 2 / 0 VERTEX / 70 64 / 0 VERTEX "
                                      "/ 70 64 / 0 VERTEX / 70 64 / 0 SEQEND"));
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(result.warnings, std::vector<std::string>{"line 5: polygon mesh of 2 x 2 has 3 vertices"});
    ASSERT_EQ(arxtest::ModelSpaceEntities().size(), 1u);
}

// A 6 x 4 frame smoothed by a cubic surface of 10 x 20 vertices, the
// surface's vertices first, as drawing programs write it.
std::string SmoothedMesh()
{
    // Flags 20 are 16, a polygon mesh, plus 4 for spline-fit vertices added. 71 6 and 72 4 size
    // the frame, 73 10 and 74 20 give the surface densities, and 75 6 is the surface type, so 10 x
    // 20 = 200 surface vertices follow.
    std::string body = "0 POLYLINE / 5 F1 / 66 1 / 70 20 / 71 6 / 72 4 / 73 10 / 74 20 / 75 6\n";
    // Surface vertices carry 70 72 = 64 + 8. x steps by 0.25 across 20 columns and y by 0.5 per
    // row, so the last one, i = 199, is at (4.75, 4.5).
    for (int i = 0; i < 200; ++i)
        body += "0 VERTEX / 70 72 / 10 " + std::to_string(i % 20 * 0.25) + " / 20 " +
                std::to_string(i / 20 * 0.5) + " / 30 0.5\n";
    // Frame vertices carry 70 80 = 64 + 16 and sit at (i % 4, i / 4, i % 3); for example, i = 4
    // gives (0, 1, 1), which DescribeSmoothedMesh writes as 011.
    for (int i = 0; i < 24; ++i)
        body += "0 VERTEX / 70 80 / 10 " + std::to_string(i % 4) + " / 20 " + std::to_string(i / 4) +
                " / 30 " + std::to_string(i % 3) + "\n";
    return Entities(body + "0 SEQEND");
}

// The frame of a smoothed mesh: sizes, type, densities, records and surface.
std::string DescribeSmoothedMesh()
{
    // One model-space entity is expected; any other count goes into the returned text, so the
    // comparison shows it.
    const std::vector<AcDbObjectId> ids = arxtest::ModelSpaceEntities();
    if (ids.size() != 1)
        return "entities " + std::to_string(ids.size());
    Opened<AcDbPolygonMesh> mesh(ids[0]);
    if (!mesh.object)
        return "no polygon mesh";
    std::string text =
        std::to_string(mesh->mSize()) + "x" + std::to_string(mesh->nSize()) + " type " +
        std::to_string(mesh->polyMeshType()) + " density " + std::to_string(mesh->mSurfaceDensity()) + "x" +
        std::to_string(mesh->nSurfaceDensity()) + " surface " +
        std::to_string(mesh->surfaceVertices().size()) + (mesh->surfaceBeforeFrame() ? " first" : "");
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    std::unique_ptr<AcDbObjectIterator> it(mesh->vertexIterator());
    // Each frame vertex adds x, y and z truncated to int and joined without separators, which
    // reads plainly only while every coordinate is one digit, as here.
    for (; !it->done(); it->step()) {
        const AcGePoint3d p = AcDbVertex::cast(db->objectAt(it->objectId()))->position();
        text += " " + std::to_string(int(p.x)) + std::to_string(int(p.y)) + std::to_string(int(p.z));
    }
    // The last surface vertex ties the kept surface to its file positions; the test expects
    // 4.750000,4.500000.
    const AcGePoint3d last = mesh->surfaceVertices().back();
    return text + " last " + std::to_string(last.x) + "," + std::to_string(last.y);
}

TEST_F(DxfDrawingReaderTest, SmoothedPolygonMeshIsItsFrameAndKeepsItsSurface)
{
    // The expected text lists the 6 x 4 frame, type 6, densities 10 x 20, and 200 surface vertices
    // kept before the frame. Then come the 24 frame points in file order and the last surface
    // point.
    const std::string frame =
        "6x4 type 6 density 10x20 surface 200 first 000 101 202 300 011 112 210 311 022 120 "
        "221 322 030 131 232 330 041 142 240 341 052 150 251 352 last 4.750000,4.500000";
    const DxfDrawingReader::Result result = arxtest::LoadDxfText(SmoothedMesh());
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(result.warnings, std::vector<std::string>());
    EXPECT_EQ(DescribeSmoothedMesh(), frame);

    // Written and read back, the mesh is the same, its surface still first.
    const std::string text = DxfDrawingWriter::writeText(*acdbHostApplicationServices()->workingDatabase());
    const DxfDrawingReader::Result reread = arxtest::LoadDxfText(text);
    ASSERT_TRUE(reread.ok) << reread.error;
    EXPECT_EQ(reread.warnings, std::vector<std::string>());
    EXPECT_EQ(DescribeSmoothedMesh(), frame);
}

TEST_F(DxfDrawingReaderTest, HandlesAreKeptAndATakenOneIsReplacedWithAWarning)
{
    // 3F and 3f are the same hexadecimal handle, so the second POINT gets the next free one, 0x40;
    // the third keeps 41 and the fourth, which has none, follows at 0x42.
    const DxfDrawingReader::Result result =
        arxtest::LoadDxfText(Entities("0 POINT / 5 3F / 0 POINT / 5 3f / 0 POINT / 5 41 / 0 POINT"));
    ASSERT_TRUE(result.ok) << result.error;
    ASSERT_EQ(result.warnings.size(), 1u);
    // The warning quotes the handle as the file spells it and points at the line of its 5 group.
    EXPECT_EQ(result.warnings[0], "line 11: handle 3f is used twice; the POINT gets a new one");
    const std::vector<AcDbObjectId> ids = arxtest::ModelSpaceEntities();
    ASSERT_EQ(ids.size(), 4u);
    EXPECT_EQ(arxtest::HandleOf(ids[0]), 0x3Fu);
    EXPECT_EQ(arxtest::HandleOf(ids[1]), 0x40u);
    EXPECT_EQ(arxtest::HandleOf(ids[2]), 0x41u);
    EXPECT_EQ(arxtest::HandleOf(ids[3]), 0x42u);
}

TEST_F(DxfDrawingReaderTest, HandseedWithoutAValueLeavesTheSectionsIntact)
{
    // $HANDSEED is followed at once by the 0 ENDSEC, with no 5 group; that ENDSEC must still close
    // the HEADER so the ENTITIES section reads.
    const DxfDrawingReader::Result result =
        arxtest::LoadDxfText(Dxf("0 SECTION / 2 HEADER / 9 $HANDSEED / 0 ENDSEC / 0 SECTION / 2 ENTITIES / 0 "
                                 "POINT / 0 ENDSEC / 0 EOF"));
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(arxtest::ModelSpaceEntities().size(), 1u);
}

TEST_F(DxfDrawingReaderTest, BlocksHoldTheirEntitiesAndBadEntitiesAreSkippedWithAReason)
{
    // Inner holds an INSERT of itself, Outer refers to Later before Later is defined, and model
    // space refers to Outer twice and to a block never defined. The ENTITIES section also holds a
    // RAY, two SPLINEs, a HATCH and an ELLIPSE that the reader turns down.
    const DxfDrawingReader::Result result = arxtest::LoadDxfText(Dxf(R"(
0 SECTION / 2 BLOCKS
0 BLOCK / 2 *Model_Space / 10 0 / 20 0 / 30 0 / 0 ENDBLK
0 BLOCK / 2 Inner / 10 1 / 20 2 / 30 3
0 LINE / 10 0 / 20 0 / 30 0 / 11 1 / 21 0 / 31 0
0 INSERT / 5 B1 / 2 Inner / 10 0 / 20 0 / 30 0
0 ENDBLK
0 BLOCK / 2 Outer / 10 0 / 20 0 / 30 0
0 INSERT / 2 Inner / 10 5 / 20 0 / 30 0 / 41 2 / 42 2 / 43 2 / 50 90
0 INSERT / 2 Later / 10 0 / 20 0 / 30 0
0 ENDBLK
0 BLOCK / 2 Later / 10 0 / 20 0 / 30 0 / 0 POINT / 10 1 / 20 1 / 30 1 / 0 ENDBLK
0 ENDSEC
0 SECTION / 2 ENTITIES
0 INSERT / 5 A1 / 2 Outer / 10 1 / 20 1 / 30 0
0 INSERT / 5 A2 / 2 Outer / 10 1 / 20 1 / 30 0 / 42 0
0 INSERT / 5 A3 / 2 Nowhere / 10 0 / 20 0 / 30 0
0 RAY / 5 A4 / 10 1 / 20 2 / 30 3 / 11 0 / 21 0 / 31 0
0 SPLINE / 5 A5 / 71 3 / 72 3 / 73 4 / 40 0 / 40 0 / 40 1 / 10 0 / 20 0 / 30 0 / 10 1 / 20 0 / 30 0 / 10 2 / 20 1 / 30 0 / 10 3 / 20 0 / 30 0
0 SPLINE / 5 A6 / 71 3 / 11 0 / 21 0 / 31 0 / 11 0 / 21 0 / 31 0
0 HATCH / 5 A7 / 10 0 / 20 0 / 30 0 / 2 SOLID / 70 1 / 91 0 / 75 0 / 76 1 / 98 0
0 ELLIPSE / 5 A8 / 10 0 / 20 0 / 30 0 / 11 0 / 21 0 / 31 0 / 40 0.5
0 ENDSEC / 0 EOF
)"));
    ASSERT_TRUE(result.ok) << result.error;
    // Skip warnings name the line the entity starts on, and the undefined-block warning, which has
    // no line, comes last here. A5 has degree 3 and 4 control points, so it needs 4 + 3 + 1 = 8
    // knots but gives 3.
    EXPECT_EQ(
        result.warnings,
        (std::vector<std::string>{
            "line 41: INSERT B1 refers to its own block \"Inner\"; skipped",
            "line 133: INSERT A2 has a scale factor of 0; skipped",
            "line 159: RAY A4 has no direction; skipped",
            "line 175: SPLINE A5 of degree 3 with 4 control points, 3 knots and 0 weights is not a valid "
            "curve "
            "(it needs degree + 1 control points or more, control points + degree + 1 non-decreasing knots "
            "and a positive weight per control point); skipped",
            "line 215: SPLINE A6 has neither control points nor two distinct fit points; skipped",
            "line 233: HATCH A7 has no boundary; skipped",
            "line 255: ELLIPSE A8 has no valid axes; skipped",
            "block \"Nowhere\" is referenced but not defined (it stays empty)",
        }));

    // Model space holds the good references; the blocks hold their entities.
    const std::vector<AcDbObjectId> ids = arxtest::ModelSpaceEntities();
    // A1 and A3 remain: A2 is skipped for its 42 0, while A3 is kept with its block Nowhere left
    // empty.
    ASSERT_EQ(ids.size(), 2u);
    Opened<AcDbBlockReference> outer(ids[0]);
    AcDbBlockTableRecord* block = nullptr;
    ASSERT_EQ(acdbOpenObject(block, outer->blockTableRecord(), AcDb::kForRead), Acad::eOk);
    // Outer keeps both of its references: the one to Inner and the forward one to Later.
    ASSERT_EQ(block->entityIds().size(), 2u);
    Opened<AcDbBlockReference> inner(block->entityIds()[0]);
    block->close();
    // Inner's origin (1, 2, 3) goes to (5, 0, 0); its point (2, 2, 3) is
    // doubled and turned onto (5, 2, 0), then moved by Outer's reference.
    EXPECT_TRUE((outer->blockTransform() * (inner->blockTransform() * AcGePoint3d(2, 2, 3)))
                    .isEqualTo(AcGePoint3d(6, 3, 0)));
}

// Blocks that hold references to one another in a cycle of any length
// lose the reference that closes it, with a warning, so that expanding
// references from any block comes to an end; a block held twice on one
// path without a cycle keeps its references.
TEST_F(DxfDrawingReaderTest, BlockReferenceCyclesAreBrokenAtLoad)
{
    // A and B refer to each other, and C, E, F and G form a four-block cycle. D is reached from B,
    // C and G without a cycle, and model space refers to A and C.
    const DxfDrawingReader::Result result = arxtest::LoadDxfText(Dxf(R"(
0 SECTION / 2 BLOCKS
0 BLOCK / 2 A / 0 INSERT / 5 F0B / 2 B / 0 ENDBLK
0 BLOCK / 2 B / 0 INSERT / 5 F0A / 2 A / 0 INSERT / 5 F09 / 2 D / 0 ENDBLK
0 BLOCK / 2 C / 0 INSERT / 5 F08 / 2 D / 0 INSERT / 5 F07 / 2 E / 0 ENDBLK
0 BLOCK / 2 D / 0 POINT / 0 ENDBLK
0 BLOCK / 2 E / 0 INSERT / 5 F06 / 2 F / 0 ENDBLK
0 BLOCK / 2 F / 0 INSERT / 5 F05 / 2 G / 0 ENDBLK
0 BLOCK / 2 G / 0 INSERT / 5 F04 / 2 C / 0 INSERT / 5 F03 / 2 D / 0 ENDBLK
0 ENDSEC
0 SECTION / 2 ENTITIES / 0 INSERT / 5 F02 / 2 A / 0 INSERT / 5 F01 / 2 C / 0 ENDSEC / 0 EOF
)"));
    ASSERT_TRUE(result.ok) << result.error;
    // Each cycle loses the one INSERT that closes it, and the warning lists the path of blocks
    // from the start back to the repeated block.
    EXPECT_EQ(result.warnings,
              (std::vector<std::string>{
                  "INSERT F0A closes a cycle of blocks (\"A\" -> \"B\" -> \"A\"); removed",
                  "INSERT F04 closes a cycle of blocks (\"C\" -> \"E\" -> \"F\" -> \"G\" -> \"C\"); removed",
              }));
    // Expanding every reference from model space ends, and meets each kept reference.
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    std::vector<AcDbObjectId> pending = arxtest::ModelSpaceEntities();
    std::vector<Adesk::UInt64> met;
    // The cap of 100 met references keeps the walk finite even if a cycle is left, so the test
    // then fails on the comparison instead of running on.
    while (!pending.empty() && met.size() < 100) {
        Opened<AcDbEntity> entity(pending.back());
        pending.pop_back();
        const auto* insert = AcDbBlockReference::cast(entity.object);
        if (!insert)
            continue;
        met.push_back(db->handleOf(insert->objectId()));
        AcDbBlockTableRecord* block = nullptr;
        ASSERT_EQ(acdbOpenObject(block, insert->blockTableRecord(), AcDb::kForRead), Acad::eOk);
        for (const AcDbObjectId id : block->entityIds())
            if (AcDbEntity* e = nullptr; acdbOpenObject(e, id, AcDb::kForRead) == Acad::eOk) {
                e->close();
                pending.push_back(id);
            }
        block->close();
    }
    // Each kept INSERT is met exactly once, because every block that holds an INSERT is reached
    // along one path; sorting removes the dependence on stack order.
    std::sort(met.begin(), met.end());
    EXPECT_EQ(met,
              (std::vector<Adesk::UInt64>{0xF01, 0xF02, 0xF03, 0xF05, 0xF06, 0xF07, 0xF08, 0xF09, 0xF0B}));
}

// Warnings come in kinds; of each kind only the first few are listed, and
// one line counts the others.
TEST_F(DxfDrawingReaderTest, WarningsOfAKindAreListedUpToALimitThenCounted)
{
    // Each round adds a POINT with handle 7F and an INSERT with scale 0 of the undefined block B.
    // That gives 25 INSERT warnings and 24 duplicate-handle warnings, since the first 7F is kept.
    std::string entities;
    for (int i = 0; i < 25; ++i)
        entities += "0 POINT / 5 7F / 0 INSERT / 5 " + std::to_string(100 + i) + " / 2 B / 42 0 / ";
    entities += "0 RAY / 5 99 / 10 1 / 20 2 / 30 3 / 11 0 / 21 0 / 31 0";
    const DxfDrawingReader::Result result = arxtest::LoadDxfText(Entities(entities));
    ASSERT_TRUE(result.ok) << result.error;
    // 25 - 15 = 10 INSERT warnings and 24 - 14 = 10 handle warnings are listed. Add the RAY, the
    // undefined block and two count lines, and the total is 2 * 10 + 4 = 24, which fixes
    // kWarningsListed at 10.
    ASSERT_EQ(result.warnings.size(), 2 * DxfDrawingReader::kWarningsListed + 4);
    EXPECT_EQ(result.warnings[0], "line 9: INSERT 100 has a scale factor of 0; skipped");
    EXPECT_EQ(result.warnings[1], "line 19: handle 7F is used twice; the POINT gets a new one");
    EXPECT_EQ(std::vector<std::string>(result.warnings.end() - 4, result.warnings.end()),
              (std::vector<std::string>{
                  "line 305: RAY 99 has no direction; skipped",
                  "block \"B\" is referenced but not defined (it stays empty)",
                  "15 more warnings about INSERT entities are not listed",
                  "14 more warnings about handles used twice are not listed",
              }));
}

// The file is read in place and the pages already read are given back as
// the reader goes, and a large text is split into groups on worker threads:
// a drawing far larger than either step still reads whole, entities cut by
// the steps are whole, and a polyline whose records run over many steps
// keeps its own handle, layer and colour.
TEST_F(DxfDrawingReaderTest, LargeFileReadsWhole)
{
    // 600 faces, each carrying a 100000-character 999 comment, push the text past 50 MiB, and the
    // 30000-vertex polyface then runs over many steps.
    constexpr int kFaces = 600;
    constexpr int kMeshVertices = 30000;
    const std::string comment = "999\n" + std::string(100000, 'c') + "\n";
    std::string text = "0\nSECTION\n2\nENTITIES\n";
    for (int i = 0; i < kFaces; ++i) {
        // Faces go on layers L0, L1 and L2 by i % 3, and corner k gets x = i and y = k with no z.
        text += "0\n3DFACE\n" + comment + "8\nL" + std::to_string(i % 3) + "\n";
        for (int k = 0; k < 4; ++k)
            text += std::to_string(10 + k) + "\n" + std::to_string(i) + "\n" + std::to_string(20 + k) + "\n" +
                    std::to_string(k) + "\n";
    }
    text += "0\nPOLYLINE\n5\nABC\n8\nMesh\n62\n3\n66\n1\n70\n64\n";
    // Every vertex names layer Records and colour 5, yet the POLYLINE must keep its own layer Mesh
    // and colour 3.
    for (int v = 0; v < kMeshVertices; ++v)
        text += "0\nVERTEX\n8\nRecords\n62\n5\n10\n" + std::to_string(v) + "\n20\n0\n30\n0\n70\n192\n";
    text += "0\nVERTEX\n70\n128\n71\n1\n72\n2\n73\n3\n0\nSEQEND\n";
    text += "0\nENDSEC\n0\nEOF\n";
    kortest::ScratchDir dir;
    kortest::WriteFile(dir / "large.dxf", text);
    // 50u << 20 is 50 MiB, so the file is larger than the read steps this test is about.
    ASSERT_GT(text.size(), 50u << 20);

    const DxfDrawingReader::Result result = arxtest::LoadDxf((dir / "large.dxf").string());
    ASSERT_TRUE(result.ok) << result.error;
    const std::vector<AcDbObjectId> ids = arxtest::ModelSpaceEntities();
    ASSERT_EQ(ids.size(), std::size_t(kFaces + 1));
    {
        Opened<AcDbPolyFaceMesh> mesh(ids.back());
        ASSERT_TRUE(mesh.object);
        EXPECT_EQ(mesh->numVertices(), kMeshVertices);
        EXPECT_EQ(mesh->numFaces(), 1);
        EXPECT_EQ(mesh->color().colorIndex(), 3);
    }
    EXPECT_EQ(arxtest::HandleOf(ids.back()), 0xABCu);
    EXPECT_EQ(LayerOf(ids.back()), L"Mesh");
    // For the first, middle and last faces, corner 3 must be (i, 3, 0) and the layer must be L
    // followed by i % 3.
    for (const int i : {0, kFaces / 2, kFaces - 1}) {
        EXPECT_EQ(LayerOf(ids[i]), L"L" + std::to_wstring(i % 3)) << i;
        Opened<AcDbFace> face(ids[i]);
        AcGePoint3d corner;
        face->getVertexAt(3, corner);
        EXPECT_TRUE(corner.isEqualTo(AcGePoint3d(i, 3, 0))) << i;
    }
}

// Another program cuts the drawing short while it is read: a clear error,
// not a signal.
TEST_F(DxfDrawingReaderTest, FileCutWhileReadIsAClearError)
{
    std::string text = "0\nSECTION\n2\nENTITIES\n";
    // Repeats one LINE entity until the text passes 64u << 20, that is 64 MiB.
    while (text.size() < (64u << 20))
        text += "0\nLINE\n8\nWalls\n10\n1.5\n20\n2.5\n30\n0\n11\n4.5\n21\n6.5\n31\n0\n";
    text += "0\nENDSEC\n0\nEOF\n";
    kortest::ScratchDir dir;
    kortest::WriteFile(dir / "cut.dxf", text);
    // The cutter is set on the file before the load, and Cut() returning true is asserted, so the
    // error checked below is known to follow a real cut.
    kortest::CutWhenMapped cutter(dir / "cut.dxf");
    const DxfDrawingReader::Result result = arxtest::LoadDxf((dir / "cut.dxf").string());
    ASSERT_TRUE(cutter.Cut());
    EXPECT_FALSE(result.ok);
    // The error is this message alone, with no line number.
    EXPECT_EQ(result.error, "the file changed while it was read");
}

TEST_F(DxfDrawingReaderTest, WhatIsNotAFileIsAClearError)
{
    kortest::ScratchDir dir;
    const std::string fifo = (dir / "fifo.dxf").string();
    // A named pipe made with mode 0600 is a path that exists but is not a regular file.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // A missing path, a folder, a pipe and the /dev/zero character device each give their own
    // message, and none of them is read as DXF.
    const struct
    {
        std::string path;
        std::string error;
    } cases[] = {
        {"/nonexistent/drawing.dxf", "cannot open \"/nonexistent/drawing.dxf\""},
        {dir.path().string(), "cannot open \"" + dir.path().string() + "\": it is a folder"},
        {fifo, "cannot open \"" + fifo + "\": it is not a regular file"},
        {"/dev/zero", "cannot open \"/dev/zero\": it is not a regular file"},
    };
    for (const auto& c : cases) {
        const DxfDrawingReader::Result result = arxtest::LoadDxf(c.path);
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.error, c.error);
    }
}

} // namespace
