// The drawing written as DXF: read back by the host's own reader it gives the
// same entities (handles, layers, colours, geometry); read by ezdxf it passes
// the audit and shows the same drawing. Failures to write leave nothing behind.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "DxfText.h"
#include "EzdxfView.h"
#include "HostTest.h"
#include "TestSupport.h"

#include "ArxKeptEntity.h"
#include "DxfDrawingWriter.h"
#include "Utf8.h"
#include "arx.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using DxfDrawingWriterTest = HostTest;

// A drawing with every kind the host holds, on layers of every colour form.
const std::string kScene = Dxf(R"(
0 SECTION / 2 HEADER / 9 $HANDSEED / 5 300 / 0 ENDSEC
0 SECTION / 2 TABLES / 0 TABLE / 2 LTYPE
0 LTYPE / 2 DASHED / 70 0 / 3 Dashed __ __ / 72 65 / 73 2 / 40 0.75 / 49 0.5 / 74 0 / 49 -0.25 / 74 0
0 LTYPE / 2 GAS / 70 0 / 3 Gas ---GAS--- / 72 65 / 73 3 / 40 1.2 / 49 0.5 / 74 0 / 49 -0.2 / 74 2
75 0 / 340 11 / 46 0.1 / 50 90 / 44 -0.1 / 45 -0.05 / 9 GAS / 49 -0.5 / 74 0
0 ENDTAB / 0 TABLE / 2 LAYER
0 LAYER / 2 Green / 70 0 / 62 3 / 6 DASHED
0 LAYER / 2 Hidden / 70 5 / 62 -40
0 LAYER / 2 Rgb / 70 0 / 62 7 / 420 660510
0 ENDTAB / 0 ENDSEC
0 SECTION / 2 BLOCKS / 0 BLOCK / 2 Part / 70 0 / 10 0 / 20 0 / 30 0
0 POINT / 5 B1 / 8 Green / 6 BYBLOCK / 10 7 / 20 8 / 30 9
0 ENDBLK / 0 ENDSEC
0 SECTION / 2 ENTITIES
0 3DFACE / 5 A1 / 8 0 / 62 1 / 10 0 / 20 0 / 30 0 / 11 1 / 21 0 / 31 0 / 12 1 / 22 1 / 32 0 / 13 0 / 23 1 / 33 0.5
0 POLYLINE / 5 A2 / 8 Green / 66 1 / 70 64
0 VERTEX / 8 Green / 70 192 / 10 0 / 20 0 / 30 0
0 VERTEX / 8 Green / 70 192 / 10 1 / 20 0 / 30 0
0 VERTEX / 8 Green / 70 192 / 10 1 / 20 1 / 30 0.25
0 VERTEX / 8 Hidden / 70 128 / 71 1 / 72 -2 / 73 3
0 SEQEND
0 POLYLINE / 5 A3 / 8 Rgb / 62 0 / 66 1 / 70 17 / 71 2 / 72 2
0 VERTEX / 70 64 / 10 0 / 20 0 / 30 0 / 0 VERTEX / 70 64 / 10 1 / 20 0 / 30 0
0 VERTEX / 70 64 / 10 0 / 20 1 / 30 0 / 0 VERTEX / 70 64 / 10 1 / 20 1 / 30 1
0 SEQEND
0 POLYLINE / 5 A4 / 8 Green / 62 5 / 66 1 / 70 9
0 VERTEX / 70 32 / 10 0.1 / 20 0.2 / 30 0.3 / 0 VERTEX / 70 32 / 10 4 / 20 5 / 30 6
0 VERTEX / 70 32 / 10 -1 / 20 2 / 30 0
0 SEQEND
0 LINE / 5 C1 / 8 Rgb / 6 GAS / 10 0.1 / 20 0.2 / 30 0.3 / 11 1 / 21 1 / 31 0
0 CIRCLE / 5 C3 / 420 1315890 / 10 1 / 20 2 / 30 3 / 40 2.5
0 ARC / 5 C4 / 8 Hidden / 10 0.5 / 20 -0.25 / 30 2 / 40 1.5 / 50 30 / 51 400 / 210 0.6 / 220 0 / 230 0.8
0 POINT / 5 C5 / 67 1 / 10 9 / 20 9 / 30 9
0 3DSOLID / 5 D1 / 8 Green / 1 CYLINDER -5,2,-1 1 3
0 BODY / 5 D2 / 1 TORUS 1,2,3 4 0.5
0 SPLINE / 5 E1 / 70 4 / 71 2 / 40 0 / 40 0 / 40 0 / 40 1 / 40 1 / 40 1 / 41 1 / 41 0.7071067811865476 / 41 1
10 1 / 20 0 / 30 0 / 10 1 / 20 1 / 30 0 / 10 0 / 20 1 / 30 0 / 11 1 / 21 0 / 31 0 / 11 0 / 21 1 / 31 0
0 LWPOLYLINE / 5 E2 / 90 3 / 70 1 / 38 1.5 / 10 0 / 20 0 / 42 0.5 / 10 2 / 20 0 / 10 2 / 20 3 / 210 0 / 220 0.6 / 230 0.8
0 ELLIPSE / 5 E3 / 10 1 / 20 2 / 30 3 / 11 2 / 21 0 / 31 0 / 40 0.5 / 41 0.25 / 42 3
0 POLYLINE / 5 E4 / 66 1 / 10 0 / 20 0 / 30 2 / 70 1
0 VERTEX / 10 0 / 20 0 / 30 2 / 42 -0.5 / 0 VERTEX / 10 1 / 20 0 / 30 2 / 0 VERTEX / 10 1 / 20 1 / 30 2
0 SEQEND
0 RAY / 5 E5 / 10 1 / 20 1 / 30 1 / 11 0 / 21 0.6 / 31 0.8
0 XLINE / 5 E6 / 10 -1 / 20 0 / 30 0 / 11 1 / 21 0 / 31 0
0 SOLID / 5 E7 / 10 0 / 20 0 / 30 1 / 11 1 / 21 0 / 31 1 / 12 0 / 22 1 / 32 1 / 13 1 / 23 1 / 33 1
0 INSERT / 5 E8 / 2 Part / 10 5 / 20 6 / 30 7 / 41 2 / 42 2 / 43 2 / 50 30
0 TEXT / 5 E9 / 10 1 / 20 2 / 30 0 / 40 0.25 / 1 Grüße / 50 45
0 REGION / 5 EA / 1 POLYGON 0,0,0 1,0,0 1,1,0
0 HATCH / 5 EB / 10 0 / 20 0 / 30 0 / 2 SOLID / 70 1 / 71 0 / 91 1
92 2 / 72 0 / 73 1 / 93 3 / 10 0 / 20 0 / 10 2 / 20 0 / 10 0 / 20 2 / 97 0 / 75 0 / 76 1 / 98 0
0 HATCH / 5 EC / 10 0 / 20 0 / 30 0.5 / 210 0 / 220 0 / 230 -1 / 2 ANSI31 / 70 0 / 71 0 / 91 1
92 3 / 72 0 / 73 1 / 93 4 / 10 0 / 20 0 / 10 1 / 20 0 / 10 1 / 20 1 / 10 0 / 20 1 / 97 0 / 75 1 / 76 1
52 15 / 41 2 / 77 0 / 78 1 / 53 45 / 43 0 / 44 0 / 45 -0.1 / 46 0.1 / 79 2 / 49 0.2 / 49 -0.1 / 98 0
0 MTEXT / 5 EE / 102 {ACAD_REACTORS / 330 FF / 102 } / 330 1F / 100 AcDbEntity / 8 Green / 100 AcDbMText
10 1 / 20 2 / 30 0 / 40 0.5 / 41 3 / 71 1 / 1 Kept \Ptext / 1001 ACAD / 1000 x
0 ENDSEC / 0 EOF
)");

// Prints 17 significant digits, enough for any double to read back as the same value, so
// descriptions compare numbers exactly; 0.1 prints as 0.10000000000000001.
std::string Number(double v)
{
    char text[40];
    std::snprintf(text, sizeof text, "%.17g", v);
    return text;
}

// Joins the three exact coordinates with commas, so (1, 2, 0.5) gives "1,2,0.5".
std::string Point(const AcGePoint3d& p)
{
    return Number(p.x) + "," + Number(p.y) + "," + Number(p.z);
}

std::string Vector(const AcGeVector3d& v)
{
    // Adding the vector to the origin gives a point with the same three numbers, so vectors share
    // the point format.
    return Point(AcGePoint3d::kOrigin + v);
}

// The records of a polyline: positions, and the numbers of face records.
std::string Records(AcDbObjectIterator* it)
{
    // One bracketed group is appended per record in iterator order, so a change in vertex order
    // changes the text.
    std::string text;
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    for (; !it->done(); it->step()) {
        // Each record is taken from the working database by the id the iterator yields.
        const auto* record = AcDbVertex::cast(db->objectAt(it->objectId()));
        text += " [" + Point(record->position());
        // Face records add their four vertex numbers as signed values; where the scene gives only
        // three, the fourth reads as 0.
        if (const auto* face = AcDbFaceRecord::cast(record))
            for (Adesk::UInt16 i = 0; i < 4; ++i) {
                Adesk::Int16 n = 0;
                face->getVertexAt(i, n);
                text += " " + std::to_string(n);
            }
        text += "]";
    }
    // The caller hands over a freshly made iterator and it is deleted here, so each call site can
    // pass vertexIterator() directly.
    delete it;
    return text;
}

// Everything the drawing holds about one entity, numbers exact.
std::string Describe(AcDbObjectId id)
{
    AcDbEntity* e = nullptr;
    // EXPECT rather than ASSERT because the function returns a string; a failed open yields
    // "unopenable", which then shows up as a mismatch.
    EXPECT_EQ(acdbOpenAcDbEntity(e, id, AcDb::kForRead), Acad::eOk);
    if (!e)
        return "unopenable";
    std::ostringstream out;
    // layer() and linetype() hand back strings the caller frees, hence the two acutDelString calls
    // once they are printed.
    ACHAR* layer = e->layer();
    ACHAR* linetype = e->linetype();
    const AcCmColor c = e->color();
    // Each line starts with class name, hex handle, layer, linetype and colour as
    // method/index/red,green,blue, so a change to any of them breaks equality.
    out << Utf8::Encode(e->isA()->name()) << " " << std::hex << arxtest::HandleOf(id) << std::dec << " "
        << Utf8::Encode(layer) << " " << Utf8::Encode(linetype) << " colour " << c.colorMethod() << "/"
        << c.colorIndex() << "/" << int(c.red()) << "," << int(c.green()) << "," << int(c.blue()) << ":";
    acutDelString(layer);
    acutDelString(linetype);
    // The first cast that matches picks the branch, so specific kinds must stay above the
    // AcDbCurve branch; any kind that also matches AcDbCurve and sits below it would be described
    // only by parameters and sampled points.
    if (auto* f = AcDbFace::cast(e)) {
        for (Adesk::UInt16 i = 0; i < 4; ++i) {
            AcGePoint3d p;
            f->getVertexAt(i, p);
            out << " " << Point(p);
        }
    } else if (auto* l = AcDbLine::cast(e)) {
        out << " " << Point(l->startPoint()) << " " << Point(l->endPoint());
    } else if (auto* p = AcDbPoint::cast(e)) {
        out << " " << Point(p->position());
    } else if (auto* a = AcDbArc::cast(e)) {
        out << " " << Point(a->center()) << " " << Vector(a->normal()) << " " << Number(a->radius()) << " "
            << Number(a->startAngle()) << " " << Number(a->endAngle());
    } else if (auto* ci = AcDbCircle::cast(e)) {
        out << " " << Point(ci->center()) << " " << Vector(ci->normal()) << " " << Number(ci->radius());
    } else if (auto* pl = AcDb3dPolyline::cast(e)) {
        out << " closed " << pl->isClosed() << Records(pl->vertexIterator());
    } else if (auto* pf = AcDbPolyFaceMesh::cast(e)) {
        out << " " << pf->numVertices() << " " << pf->numFaces() << Records(pf->vertexIterator());
    } else if (auto* pm = AcDbPolygonMesh::cast(e)) {
        out << " " << pm->mSize() << "x" << pm->nSize() << " " << pm->isMClosed() << pm->isNClosed()
            << Records(pm->vertexIterator());
    } else if (auto* m = ArxModelerEntity::cast(e)) {
        out << " " << (m->body() ? m->body()->text() : "null");
    } else if (auto* u = ArxUnboundedLine::cast(e)) {
        out << " " << Point(u->basePoint()) << " " << Vector(u->unitDir());
    } else if (auto* curve = AcDbCurve::cast(e)) {
        // Any other curve by its parameters and points along it.
        double start = 0.0, end = 0.0;
        // Start and end parameters are printed too, so a curve that keeps its shape but changes
        // its parameter range still shows as different.
        curve->getStartParam(start);
        curve->getEndParam(end);
        out << " closed " << curve->isClosed() << " " << Number(start) << ".." << Number(end);
        // Five points at k = 0..4 sample start, quarter steps and end; for parameters 0..3 they
        // fall at 0, 0.75, 1.5, 2.25 and 3.
        for (int k = 0; k <= 4; ++k) {
            AcGePoint3d p;
            curve->getPointAtParam(start + (end - start) * k / 4, p);
            out << " " << Point(p);
        }
    } else if (auto* solid = AcDbSolid::cast(e)) {
        for (Adesk::UInt16 i = 0; i < 4; ++i) {
            AcGePoint3d p;
            solid->getPointAt(i, p);
            out << " " << Point(p);
        }
    } else if (auto* insert = AcDbBlockReference::cast(e)) {
        // The reference is compared by its block's name, looked up through the block table record,
        // together with position, scale, rotation and normal.
        const AcGeScale3d scale = insert->scaleFactors();
        out << " "
            << Utf8::Encode(
                   AcDbBlockTableRecord::cast(
                       acdbHostApplicationServices()->workingDatabase()->objectAt(insert->blockTableRecord()))
                       ->name())
            << " " << Point(insert->position()) << " " << Number(scale.sx) << Number(scale.sy)
            << Number(scale.sz) << " " << Number(insert->rotation()) << " " << Vector(insert->normal());
    } else if (auto* text = AcDbText::cast(e)) {
        out << " " << Point(text->position()) << " " << Utf8::Encode(text->textStringConst()) << " "
            << Number(text->height()) << " " << Number(text->rotation());
    } else if (auto* hatch = AcDbHatch::cast(e)) {
        // Pattern name, type, angle, scale and double flag come first, then fill and style,
        // elevation and normal, then each loop's points and each pattern line family with its
        // dashes.
        out << " " << Utf8::Encode(hatch->patternName()) << " type " << hatch->patternType() << " "
            << Number(hatch->patternAngle()) << " " << Number(hatch->patternScale()) << " "
            << hatch->patternDouble();
        out << " solid " << hatch->isSolidFill() << " style " << hatch->hatchStyle() << " "
            << Number(hatch->elevation()) << " " << Vector(hatch->normal());
        for (int i = 0; i < hatch->numLoops(); ++i) {
            // The polyline bit is cleared from the loop type, so only the remaining bits are
            // compared.
            out << " loop " << (hatch->loopTypeAt(i) & ~AcDbHatch::kPolyline);
            for (const AcGePoint2d& p : hatch->loopAt(i))
                out << " " << Number(p.x) << "," << Number(p.y);
        }
        for (const ArxHatchPattern::Family& f : hatch->patternLines()) {
            out << " family " << Number(f.angle) << " " << Number(f.base.x) << "," << Number(f.base.y) << " "
                << Number(f.offset.x) << "," << Number(f.offset.y);
            for (double dash : f.dashes)
                out << " " << Number(dash);
        }
    } else if (auto* kept = ArxKeptEntity::cast(e)) {
        // Entities kept as read are compared by type and every stored group code and value, in
        // order.
        out << " " << kept->type();
        for (const DxfKeptGroups::Group& g : kept->groups().groups())
            out << " " << g.code << "=" << g.value;
    } else if (auto* region = AcDbRegion::cast(e)) {
        // Regions are compared by the corners of their face.
        for (const AcGePoint3d& corner : region->face()->corners())
            out << " " << Point(corner);
    }
    // Reached on every path after a successful open, so the entity is always closed again.
    e->close();
    return out.str();
}

std::vector<std::string> DescribeDrawing()
{
    std::vector<std::string> all;
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    AcDbBlockTable* blocks = nullptr;
    EXPECT_EQ(db->getSymbolTable(blocks, AcDb::kForRead), Acad::eOk);
    // Model space first, then paper space; each line is prefixed with its space's name, so an
    // entity moved between spaces changes the description.
    for (const ACHAR* space : {L"*Model_Space", L"*Paper_Space"}) {
        AcDbBlockTableRecord* block = nullptr;
        EXPECT_EQ(blocks->getAt(space, block, AcDb::kForRead), Acad::eOk);
        // The order of entityIds is kept, so the two lists compare entry for entry.
        for (AcDbObjectId id : block->entityIds())
            all.push_back(Utf8::Encode(space) + " " + Describe(id));
        block->close();
    }
    blocks->close();
    return all;
}

// The same layer name in wide form for the host and as UTF-8 for comparing with ezdxf's JSON; both
// literals must name the same text.
const wchar_t* const kWideLayer = L"Schicht \u00c4\u20ac";
const char* const kWideLayerUtf8 = "Schicht \u00c4\u20ac";

// The scene, with a moved and turned solid, a layer whose name is not ASCII
// and an entity of a named linetype.
void MakeScene()
{
    // An ASSERT here only leaves this helper, so a failed load leaves the calling test to fail on
    // its own later checks.
    const DxfDrawingReader::Result loaded = arxtest::LoadDxfText(kScene);
    ASSERT_TRUE(loaded.ok) << loaded.error;
    AcDb3dSolid* box = arxtest::NewSolid("BOX 1,2,3 4,5,6");
    // Starting from the identity, the entries below send (x, y, z) to (0.125 − 2y, 2x, 2z): a
    // quarter turn about z, a scale of 2 and a shift of 0.125 in x; the corner (1, 2, 3) lands at
    // (−3.875, 2, 6).
    AcGeMatrix3d turn;
    turn.entry[0][0] = turn.entry[1][1] = 0.0;
    turn.entry[0][1] = -2.0;
    turn.entry[1][0] = 2.0;
    turn.entry[2][2] = 2.0;
    turn.entry[0][3] = 0.125;
    ASSERT_EQ(box->transformBy(turn), Acad::eOk);
    ASSERT_FALSE(arxtest::AddToModelSpace(box).isNull());

    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    AcDbLayerTable* layers = nullptr;
    ASSERT_EQ(db->getSymbolTable(layers, AcDb::kForWrite), Acad::eOk);
    auto* layer = new AcDbLayerTableRecord;
    layer->setName(kWideLayer);
    AcDbObjectId layerId;
    EXPECT_EQ(layers->add(layerId, layer), Acad::eOk);
    // Record and table are closed before the line is made, so the layer is in place when the line
    // refers to it.
    layer->close();
    layers->close();
    auto* line = new AcDbLine(AcGePoint3d(1, 1, 1), AcGePoint3d(2, 2, 2));
    line->setLayer(layerId);
    ASSERT_EQ(line->setLinetype(L"DASHED"), Acad::eOk);
    // Colour index 0 together with a named linetype checks that both are written per entity rather
    // than taken from the layer.
    line->setColorIndex(0);
    ASSERT_FALSE(arxtest::AddToModelSpace(line).isNull());
}

TEST_F(DxfDrawingWriterTest, HostReaderReadsBackTheSameDrawing)
{
    MakeScene();
    const std::vector<std::string> before = DescribeDrawing();
    // 23 entities from the scene (22 in model space, C5 in paper space) plus the box and the line;
    // the point inside block Part is in neither space.
    ASSERT_EQ(before.size(), 25u);
    std::vector<std::string> warnings;
    // The pointer collects the writer's warnings; this scene must be written without any.
    const std::string text =
        DxfDrawingWriter::writeText(*acdbHostApplicationServices()->workingDatabase(), &warnings);
    EXPECT_EQ(warnings, std::vector<std::string>());

    const DxfDrawingReader::Result reread = arxtest::LoadDxfText(text);
    ASSERT_TRUE(reread.ok) << reread.error;
    // The MTEXT is the one entity kept as read, so exactly this one warning is expected.
    EXPECT_EQ(reread.warnings, std::vector<std::string>{"kept 1 MTEXT entity as read (not modelled)"});
    // Same lines in the same order: handles, layers, colours and exact numbers all survive writing
    // and reading.
    EXPECT_EQ(DescribeDrawing(), before);
}

double Distance(const json& p, const AcGePoint3d& q)
{
    // Euclidean distance between an [x, y, z] JSON array and a point; the checks below allow
    // 1e-12.
    return std::hypot(p[0].get<double>() - q.x, p[1].get<double>() - q.y, p[2].get<double>() - q.z);
}

TEST_F(DxfDrawingWriterTest, EzdxfAuditsAndReadsTheSameDrawing)
{
    // The test needs python3 with ezdxf; without it the test is skipped rather than failed.
    if (kortest::RunCommand({"/usr/bin/python3", "-c", "import ezdxf"}).exitCode != 0)
        GTEST_SKIP() << "python3-ezdxf is not installed";
    MakeScene();
    kortest::ScratchDir dir;
    const fs::path file = dir / "scene.dxf";
    const DxfDrawingWriter::Result written =
        DxfDrawingWriter::writeFile(*acdbHostApplicationServices()->workingDatabase(), file.string());
    ASSERT_TRUE(written.ok) << written.error;
    const json report = ezdxfview::Read(file);
    // A null report is treated as a file ezdxf could not read.
    ASSERT_FALSE(report.is_null());

    // AC1021 is the DXF version the writer must produce.
    EXPECT_EQ(report["version"], "AC1021");
    EXPECT_EQ(report["audit_errors"], json::array());
    std::map<std::string, json> layers;
    // Layers are keyed by name so the checks do not depend on table order; a missing name yields a
    // null entry and fails its check.
    for (const json& l : report["layers"])
        layers[l["name"]] = l;
    EXPECT_EQ(layers["Green"]["aci"], 3);
    EXPECT_EQ(layers["Green"]["linetype"], "DASHED");
    EXPECT_EQ(layers["Rgb"]["linetype"], "Continuous");
    const json& dashed = report["linetypes"]["DASHED"];
    EXPECT_EQ(dashed["description"], "Dashed __ __");
    // The DASHED tags must come back exactly as in the scene: 72, 73, the total length 40 and two
    // dash and element-type pairs.
    EXPECT_EQ(dashed["tags"], json::parse(R"([[72, 65], [73, 2], [40, 0.75], [49, 0.5], [74, 0], [49, -0.25],
                                              [74, 0]])"));
    // The text element keeps its text, scale, rotation and offset.
    const json& gas = report["linetypes"]["GAS"]["tags"];
    // emplace keeps the first value for each group code, so the repeated 49 and 74 give the first
    // element's values, while 9, 50, 46 and 45 occur only in the text element.
    std::map<int, json> element;
    for (const json& tag : gas)
        element.emplace(tag[0].get<int>(), tag[1]);
    EXPECT_EQ(element[9], "GAS");
    EXPECT_EQ(element[74], 0); // the first element's
    EXPECT_NEAR(element[50].get<double>(), 90.0, 1e-12);
    EXPECT_EQ(element[46], 0.1);
    EXPECT_EQ(element[45], -0.05);
    EXPECT_EQ(layers["Hidden"]["aci"], -40); // off
    // Layer flags 5 in the scene are frozen (1) plus locked (4); with the negative colour, all
    // three states must survive.
    EXPECT_TRUE(layers["Hidden"]["off"] && layers["Hidden"]["frozen"] && layers["Hidden"]["locked"]);
    EXPECT_EQ(layers["Rgb"]["true_color"], 660510);
    EXPECT_EQ(layers.count(kWideLayerUtf8), 1u);
    EXPECT_EQ(report["blocks"], json::parse(R"({"Part": ["POINT"]})"));

    std::map<std::string, json> byHandle;
    // Entities keyed by handle; a count of 25 means none was lost, added or merged under one
    // handle.
    for (const json& e : report["entities"])
        byHandle[e["handle"]] = e;
    ASSERT_EQ(byHandle.size(), 25u);
    const json& face = byHandle["A1"];
    EXPECT_EQ(face["type"], "3DFACE");
    EXPECT_EQ(face["aci"], 1);
    // The fourth corner carries the face's only non-zero z, 0.5.
    EXPECT_LT(Distance(face["corners"][3], AcGePoint3d(0, 1, 0.5)), 1e-12);
    const json& polyface = byHandle["A2"];
    EXPECT_EQ(polyface["flags"].get<int>() & 64, 64);
    // Only three indices were given in the scene, so the fourth comes back as 0 and the signed −2
    // survives.
    EXPECT_EQ(polyface["vertices"][3]["face"], json::parse("[1, -2, 3, 0]"));
    const json& grid = byHandle["A3"];
    EXPECT_EQ(grid["aci"], 0);
    EXPECT_EQ(grid["layer"], "Rgb");
    // 17 is the polygon-mesh bit 16 plus the closed-in-M bit 1; both must be set.
    EXPECT_EQ(grid["flags"].get<int>() & 17, 17);
    EXPECT_EQ(grid["m"], 2);
    EXPECT_LT(Distance(grid["vertices"][3]["position"], AcGePoint3d(1, 1, 1)), 1e-12);
    const json& polyline = byHandle["A4"];
    // 9 is the 3D-polyline bit 8 plus the closed bit 1.
    EXPECT_EQ(polyline["flags"].get<int>() & 9, 9);
    ASSERT_EQ(polyline["vertices"].size(), 3u);
    EXPECT_LT(Distance(polyline["vertices"][0]["position"], AcGePoint3d(0.1, 0.2, 0.3)), 1e-12);
    EXPECT_EQ(byHandle["C3"]["true_color"], 1315890);
    EXPECT_EQ(byHandle["C1"]["linetype"], "GAS");
    // The arc's centre and angles are those of its tilted plane.
    const json& arc = byHandle["C4"];
    const AcGeVector3d normal(0.6, 0, 0.8);
    EXPECT_LT(Distance(arc["normal"], AcGePoint3d::kOrigin + normal), 1e-12);
    AcGeVector3d ax, ay;
    // In the scene the centre is given in the arc's own plane; mapped with the plane axes of
    // normal (0.6, 0, 0.8), the report's centre must equal 0.5·ax − 0.25·ay + 2·normal.
    AcDbCurve::planeAxes(normal, ax, ay);
    EXPECT_LT(Distance(arc["center"], AcGePoint3d::kOrigin + ax * 0.5 + ay * -0.25 + normal * 2), 1e-12);
    EXPECT_NEAR(arc["start_angle"].get<double>(), 30.0, 1e-12);
    // An end angle of 400 must stay 400, not be reduced to 40.
    EXPECT_NEAR(arc["end_angle"].get<double>(), 400.0, 1e-12);
    EXPECT_EQ(byHandle["C5"]["paperspace"], 1);
    EXPECT_EQ(byHandle["D1"]["type"], "3DSOLID");
    EXPECT_EQ(byHandle["D2"]["type"], "BODY");
    const json& spline = byHandle["E1"];
    EXPECT_EQ(spline["degree"], 2);
    EXPECT_EQ(spline["knots"], json::parse("[0, 0, 0, 1, 1, 1]"));
    // A tolerance of 1e-15 requires the weight to survive with nearly full precision.
    EXPECT_NEAR(spline["weights"][1].get<double>(), 0.7071067811865476, 1e-15);
    EXPECT_LT(Distance(spline["control_points"][1], AcGePoint3d(1, 1, 0)), 1e-12);
    // Both fit points of the scene must be written.
    EXPECT_EQ(spline["fit_points"].size(), 2u);
    const json& lw = byHandle["E2"];
    EXPECT_EQ(lw["flags"].get<int>() & 1, 1);
    EXPECT_EQ(lw["elevation"], 1.5);
    // The third number of each point matches the vertex bulge: 0.5 on the first, none on the
    // others; the elevation 1.5 is checked apart.
    EXPECT_EQ(lw["points"], json::parse("[[0, 0, 0.5], [2, 0, 0], [2, 3, 0]]"));
    EXPECT_LT(Distance(lw["normal"], AcGePoint3d(0, 0.6, 0.8)), 1e-12);
    const json& ellipse = byHandle["E3"];
    EXPECT_NEAR(ellipse["ratio"].get<double>(), 0.5, 1e-12);
    // Ellipse parameters are compared to 1e-9, looser than the positions.
    EXPECT_NEAR(ellipse["start_param"].get<double>(), 0.25, 1e-9);
    EXPECT_NEAR(ellipse["end_param"].get<double>(), 3.0, 1e-9);
    const json& bulged = byHandle["E4"];
    ASSERT_EQ(bulged["vertices"].size(), 3u);
    EXPECT_EQ(bulged["vertices"][0]["bulge"], -0.5);
    // A vertex without code 42 comes back with bulge 0.
    EXPECT_EQ(bulged["vertices"][1]["bulge"], 0);
    const std::pair<const char*, const char*> kinds[] = {
        {"E4", "POLYLINE"}, {"E5", "RAY"},    {"E6", "XLINE"}, {"E7", "SOLID"}, {"E8", "INSERT"},
        {"E9", "TEXT"},     {"EA", "REGION"}, {"EB", "HATCH"}, {"EC", "HATCH"}};
    // The handle is streamed with each failure so the mismatching entity is named.
    for (const auto& [handle, type] : kinds)
        EXPECT_EQ(byHandle[handle]["type"], type) << handle;
    // What the host does not model is written back as read.
    EXPECT_EQ(byHandle["EE"]["type"], "MTEXT");
    EXPECT_EQ(byHandle["EE"]["layer"], "Green");
    EXPECT_EQ(byHandle["EE"]["text"], "Kept \\Ptext");
    EXPECT_EQ(byHandle["EB"]["pattern_name"], "SOLID");
    EXPECT_EQ(byHandle["EC"]["pattern_name"], "ANSI31");
    EXPECT_EQ(byHandle["EC"]["pattern_type"], 1);
    EXPECT_NEAR(byHandle["EC"]["pattern_angle"].get<double>(), 15.0, 1e-12);
    EXPECT_EQ(byHandle["EC"]["pattern_scale"], 2);
    // Exactly one entity, the line from MakeScene, sits on the wide layer, with its own DASHED
    // linetype and colour index 0.
    int onWideLayer = 0;
    for (const auto& [handle, e] : byHandle)
        if (e["layer"] == kWideLayerUtf8) {
            ++onWideLayer;
            EXPECT_EQ(e["linetype"], "DASHED");
            EXPECT_EQ(e["aci"], 0);
        }
    EXPECT_EQ(onWideLayer, 1);

    // Every entity as the host holds it is what ezdxf reads from the file.
    const json described = ezdxfview::DescribeEntities(*acdbHostApplicationServices()->workingDatabase());
    // Each entity the host holds must have one counterpart in the file, found by handle below.
    ASSERT_EQ(described.size(), byHandle.size());
    for (const json& ours : described) {
        const std::string handle = ours["handle"];
        ASSERT_EQ(byHandle.count(handle), 1u) << handle;
        json theirs = byHandle[handle];
        // Of a lightweight polyline's flags the host keeps whether it is closed.
        if (ours["type"] == "LWPOLYLINE")
            theirs["flags"] = theirs["flags"].get<int>() & 1;
        ezdxfview::ExpectAsEzdxf(ours, theirs, handle);
    }
}

// Drawings other programs saved, read and written back: ezdxf's audit finds
// no error, and model space and every named block hold the same entities.
TEST_F(DxfDrawingWriterTest, CorpusDrawingsComeBackWhole)
{
    KOR_REQUIRE_SHARED();
    if (kortest::RunCommand({"/usr/bin/python3", "-c", "import ezdxf"}).exitCode != 0)
        GTEST_SKIP() << "python3-ezdxf is not installed";
    kortest::ScratchDir dir;
    const fs::path out = dir / "out.dxf";
    // Each file is read in turn into the working database and written to the same out.dxf, which
    // each write replaces.
    for (const fs::directory_entry& entry :
         fs::directory_iterator(kortest::SharedDir() / "corpus/dxf/qcad")) {
        const std::string in = entry.path().string();
        const DxfDrawingReader::Result loaded = arxtest::LoadDxf(in);
        if (!loaded.ok)
            continue; // files that are not whole drawings fail alike in ezdxf
        const DxfDrawingWriter::Result written =
            DxfDrawingWriter::writeFile(*acdbHostApplicationServices()->workingDatabase(), out.string());
        ASSERT_TRUE(written.ok) << written.error;
        // entity_counts.py compares the input with the written file; exit status 0 and JSON output
        // are required.
        const kortest::CommandResult counted = kortest::RunCommand(
            {"/usr/bin/python3", (kortest::SourceDir() / "tests/arx/entity_counts.py").string(), in,
             out.string()});
        ASSERT_EQ(counted.exitCode, 0) << in << counted.err;
        const json report = json::parse(counted.out);
        if (report.contains("unreadable_input"))
            continue; // ezdxf gives no counts to compare with
        EXPECT_EQ(report["audit_errors"], json::array()) << in;
        // in and out count entities per space or block and kind, keyed like "*Model_Space:MLINE";
        // the two maps must be equal.
        EXPECT_EQ(report["out"], report["in"]) << in;
    }
}

// A drawing ezdxf writes with kinds the host keeps as read or models in part
// (multilines, text paragraphs, dimensions, leaders, curved hatches) comes
// back whole and passes the audit.
TEST_F(DxfDrawingWriterTest, KeptKindsComeBackWhole)
{
    if (kortest::RunCommand({"/usr/bin/python3", "-c", "import ezdxf"}).exitCode != 0)
        GTEST_SKIP() << "python3-ezdxf is not installed";
    kortest::ScratchDir dir;
    const fs::path in = dir / "in.dxf";
    const fs::path out = dir / "out.dxf";
    const kortest::CommandResult made = kortest::RunCommand(
        {"/usr/bin/python3", (kortest::SourceDir() / "tests/arx/kinds_drawing.py").string(), in.string()});
    ASSERT_EQ(made.exitCode, 0) << made.err;
    const DxfDrawingReader::Result loaded = arxtest::LoadDxf(in.string());
    ASSERT_TRUE(loaded.ok) << loaded.error;
    const DxfDrawingWriter::Result written =
        DxfDrawingWriter::writeFile(*acdbHostApplicationServices()->workingDatabase(), out.string());
    ASSERT_TRUE(written.ok) << written.error;
    // Writing these kinds must give no warning.
    EXPECT_EQ(written.warnings, std::vector<std::string>());
    const kortest::CommandResult counted = kortest::RunCommand(
        {"/usr/bin/python3", (kortest::SourceDir() / "tests/arx/entity_counts.py").string(), in.string(),
         out.string()});
    ASSERT_EQ(counted.exitCode, 0) << counted.err;
    const json report = json::parse(counted.out);
    EXPECT_EQ(report["audit_errors"], json::array());
    EXPECT_EQ(report["out"], report["in"]);
    // One multiline in model space and one in block Kinds must survive.
    EXPECT_EQ(report["out"]["*Model_Space:MLINE"], 1);
    EXPECT_EQ(report["out"]["Kinds:MLINE"], 1);
}

// A file of many chunks: the header, written first, names a handle above
// every one the file gives, those of the SEQENDs made while writing included,
// and the file reads back whole.
// An entity kept as read whose followers (attributes up to a SEQEND) were
// passed over is written without the flag that announces them, so the
// written drawing reads again.
TEST_F(DxfDrawingWriterTest, KeptEntityWithFollowersReadsAgain)
{
    // WIDGET is not a kind the host models; its 66 1 announces the ATTRIB and SEQEND that follow.
    ASSERT_TRUE(arxtest::LoadDxfText(Dxf("0 SECTION / 2 ENTITIES\n"
                                         "0 WIDGET / 5 40 / 8 0 / 66 1 / 100 AcDbWidget / 10 5.0\n"
                                         "0 ATTRIB / 8 0 / 1 text\n"
                                         "0 SEQEND\n"
                                         "0 ENDSEC / 0 EOF"))
                    .ok);
    const std::string text = DxfDrawingWriter::writeText(*acdbHostApplicationServices()->workingDatabase());
    // The widget itself must still appear in the written text.
    EXPECT_NE(text.find("WIDGET"), std::string::npos);
    const DxfDrawingReader::Result reread = arxtest::LoadDxfText(text);
    ASSERT_TRUE(reread.ok) << reread.error;
    // After the reread only the widget is an entity of model space.
    EXPECT_EQ(arxtest::ModelSpaceEntities().size(), 1u);
}

TEST_F(DxfDrawingWriterTest, LargeFileNamesItsNextHandleFirst)
{
    std::string entities;
    // 7000 polylines of three vertices each; with the SEQENDs the writer makes, the text spans
    // more than three chunks.
    for (int i = 0; i < 7000; ++i) {
        entities += "0 POLYLINE / 66 1 / 70 8 / 10 0 / 20 0 / 30 0\n";
        for (int v = 0; v < 3; ++v)
            entities += "0 VERTEX / 70 32 / 10 " + std::to_string(i) + " / 20 " + std::to_string(v) + " / 30 1.5\n";
        entities += "0 SEQEND\n";
    }
    ASSERT_TRUE(arxtest::LoadDxfText(Dxf("0 SECTION / 2 ENTITIES\n" + entities + "0 ENDSEC / 0 EOF")).ok);
    kortest::ScratchDir dir;
    const DxfDrawingWriter::Result result =
        DxfDrawingWriter::writeFile(*acdbHostApplicationServices()->workingDatabase(), (dir / "out.dxf").string());
    ASSERT_TRUE(result.ok) << result.error;
    const std::string text = kortest::ReadFile(dir / "out.dxf");
    ASSERT_GT(text.size(), 3 * DxfGroupWriter::kChunkBytes);

    std::istringstream lines(text);
    std::string code;
    std::string value;
    unsigned long long handseed = 0;
    unsigned long long highest = 0;
    bool seedNext = false;
    // The file is read as pairs of lines, group code then value; stoi skips the leading spaces of
    // right-aligned codes.
    while (std::getline(lines, code) && std::getline(lines, value)) {
        const int group = std::stoi(code);
        // seedNext holds only for the pair right after the "9 / $HANDSEED" pair, so that pair's
        // group 5 is taken as the seed and not counted among handles.
        if (seedNext && group == 5)
            handseed = std::stoull(value, nullptr, 16);
        else if (group == 5 || group == 105)
            highest = std::max(highest, std::stoull(value, nullptr, 16));
        seedNext = group == 9 && value == "$HANDSEED";
    }
    // A highest handle of 7A3F requires a seed of 7A40; a seed lower than a SEQEND's handle fails
    // here.
    EXPECT_EQ(handseed, highest + 1);

    const DxfDrawingReader::Result reread = arxtest::LoadDxf((dir / "out.dxf").string());
    ASSERT_TRUE(reread.ok) << reread.error;
    EXPECT_EQ(arxtest::ModelSpaceEntities().size(), 7000u);
}

TEST_F(DxfDrawingWriterTest, FailedWriteLeavesNothingBehind)
{
    kortest::ScratchDir dir;
    // "taken" is a directory, so writing to that path fails; "missing/out.dxf" fails because its
    // directory does not exist.
    fs::create_directory(dir / "taken");
    const AcDbDatabase& db = *acdbHostApplicationServices()->workingDatabase();
    for (const fs::path& target : {dir / "taken", dir / "missing" / "out.dxf"}) {
        const DxfDrawingWriter::Result result = DxfDrawingWriter::writeFile(db, target.string());
        EXPECT_FALSE(result.ok) << target;
        // The error must name the target path.
        EXPECT_NE(result.error.find(target.string()), std::string::npos) << result.error;
    }
    std::vector<fs::path> left;
    for (const auto& entry : fs::directory_iterator(dir.path()))
        left.push_back(entry.path());
    // Only the directory made above may remain: no partial or temporary file from either failed
    // write.
    EXPECT_EQ(left, std::vector<fs::path>{dir / "taken"});

    // A write that succeeds replaces what was there.
    kortest::WriteFile(dir / "old.dxf", "old");
    ASSERT_TRUE(DxfDrawingWriter::writeFile(db, (dir / "old.dxf").string()).ok);
    // Group codes are right-aligned in three characters, so a written file starts with "  0" and
    // then SECTION.
    EXPECT_TRUE(kortest::ReadFile(dir / "old.dxf").starts_with("  0\nSECTION\n"));
}

TEST_F(DxfDrawingWriterTest, HostProgramWritesTheDrawingWhenTheScriptEnds)
{
    kortest::ScratchDir dir;
    kortest::WriteFile(dir / "in.dxf", kScene);
    kortest::WriteFile(dir / "empty.scr", "");
    // arxrun is looked for beside the running test binary, found through /proc/self/exe.
    const std::string arxrun = (fs::canonical("/proc/self/exe").parent_path() / "arxrun").string();
    const std::string in = (dir / "in.dxf").string();
    const std::string script = (dir / "empty.scr").string();

    const kortest::CommandResult saved =
        kortest::RunCommand({arxrun, "-d", in, "-s", script, "-o", (dir / "out.dxf").string()});
    ASSERT_EQ(saved.exitCode, 0) << saved.err;
    ASSERT_TRUE(arxtest::LoadDxf((dir / "out.dxf").string()).ok);
    // 22 is the scene's 23 entities less C5, which lies in paper space.
    EXPECT_EQ(arxtest::ModelSpaceEntities().size(), 22u);

    const kortest::CommandResult refused =
        kortest::RunCommand({arxrun, "-d", in, "-s", script, "-o", dir.path().string()});
    // A directory as output gives exit 3 and the writer's message quoting the path.
    EXPECT_EQ(refused.exitCode, 3);
    EXPECT_NE(refused.err.find("arxrun: cannot write the drawing: cannot write \"" + dir.path().string()),
              std::string::npos)
        << refused.err;
    // -o without a value is a usage error, exit 2.
    EXPECT_EQ(kortest::RunCommand({arxrun, "-d", in, "-s", script, "-o"}).exitCode, 2);
}

// A write that meets the file-size limit, or a pipe whose reader has left,
// gives the writer's error and exit status rather than a signal, and leaves
// no partial file behind.
TEST_F(DxfDrawingWriterTest, HostProgramReportsAWriteStoppedByALimitOrAClosedPipe)
{
    kortest::ScratchDir dir;
    std::string entities;
    // 5000 lines make the output far larger than the file-size limit below allows.
    for (int i = 0; i < 5000; ++i)
        entities += "0 LINE / 10 " + std::to_string(i) + " / 20 0 / 30 0 / 11 1 / 21 1 / 31 1\n";
    kortest::WriteFile(dir / "in.dxf", Dxf("0 SECTION / 2 ENTITIES\n" + entities + "0 ENDSEC / 0 EOF"));
    kortest::WriteFile(dir / "empty.scr", "");
    const std::string arxrun = (fs::canonical("/proc/self/exe").parent_path() / "arxrun").string();
    // Paths are single-quoted for the shell, and exec makes the shell's exit status arxrun's own.
    const std::string run = "'" + arxrun + "' -d '" + (dir / "in.dxf").string() + "' -s '" +
                            (dir / "empty.scr").string() + "' -o ";

    fs::create_directory(dir / "out");
    const kortest::CommandResult limited = kortest::RunCommand(
        {"/bin/sh", "-c", "ulimit -f 4 && exec " + run + "'" + (dir / "out" / "t.dxf").string() + "'"});
    EXPECT_EQ(limited.exitCode, 3) << limited.err;
    EXPECT_NE(limited.err.find("arxrun: cannot write the drawing: "), std::string::npos) << limited.err;
    // The out directory must stay empty: no t.dxf and no partial or temporary file.
    EXPECT_TRUE(fs::is_empty(dir / "out"));

    // The reader takes a little of the drawing and leaves.
    const std::string fifo = (dir / "fifo").string();
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // Opening read-write keeps open from waiting for a writer, and since this descriptor also
    // counts as a writer, read waits for data instead of seeing end of file; O_CLOEXEC keeps the
    // child from inheriting it, so after close no reader remains and arxrun's writes fail.
    const int reader = open(fifo.c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    std::thread leaving([reader] {
        char some[16];
        // read returns only once arxrun has written, so the reader leaves mid-drawing.
        EXPECT_GT(read(reader, some, sizeof some), 0);
        close(reader);
    });
    const kortest::CommandResult piped =
        kortest::RunCommand({"/bin/sh", "-c", "exec " + run + "'" + fifo + "'"});
    // The join comes before the checks so the thread's EXPECT has run.
    leaving.join();
    EXPECT_EQ(piped.exitCode, 3) << piped.err;
    EXPECT_NE(piped.err.find("arxrun: cannot write the drawing: "), std::string::npos) << piped.err;
}

} // namespace
