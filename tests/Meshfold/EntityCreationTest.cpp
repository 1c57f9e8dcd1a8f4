// Entities made from openNURBS geometry, judged by an independent DXF program:
// the drawing is written through the host and ezdxf reads it back (its audit
// must find no error) with the kinds, layers, colours and geometry given.
#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <numbers>
#include <string>

#include "HostTest.h"
#include "TestSupport.h"

#include "DxfDrawingWriter.h"
#include "KorAcadGeometry.h"
#include "KorAcadMesh.h"

namespace {

using nlohmann::json;
// The tolerance for doubles read back from the written file.
constexpr double kTol = 1e-9;
constexpr double kPi = std::numbers::pi;

// Each test builds entities in the working database, writes it to DXF and reads it back through
// ezdxf. Message boxes the plug-in raises are recorded by m_frontEnd rather than shown.
class EntityCreationTest : public HostTest
{
  protected:
    // The working drawing as ezdxf reads it from the file the host writes;
    // the audit must find nothing wrong.
    json EzdxfView()
    {
        const std::filesystem::path file = m_dir / "drawing.dxf";
        const DxfDrawingWriter::Result written =
            DxfDrawingWriter::writeFile(*acdbHostApplicationServices()->workingDatabase(), file.string());
        EXPECT_TRUE(written.ok) << written.error;
        // dump_dxf.py prints ezdxf's reading of the file as JSON on stdout, which is parsed next.
        const kortest::CommandResult dump = kortest::RunCommand(
            {"/usr/bin/python3", (kortest::SourceDir() / "tests/arx/dump_dxf.py").string(), file.string()});
        EXPECT_EQ(dump.exitCode, 0) << dump.err;
        const json view = json::parse(dump.out);
        EXPECT_EQ(view["audit_errors"], json::array());
        return view;
    }

    void SetUp() override
    {
        HostTest::SetUp();
        // The skip happens in SetUp, after the host setup, so no test body runs without ezdxf.
        if (kortest::RunCommand({"/usr/bin/python3", "-c", "import ezdxf"}).exitCode != 0)
            GTEST_SKIP() << "python3-ezdxf is not installed";
    }

    // Returns only the message boxes the front end has recorded.
    std::vector<ShownItem> Boxes() const { return m_frontEnd.Record(ShownItem::Kind::MessageBox); }

    kortest::ScratchDir m_dir;
    QueuedFrontEnd m_frontEnd;
    // Declared after m_frontEnd so it is built from an existing front end. Since members are
    // destroyed in reverse order, it also ends before m_frontEnd does.
    FrontEndScope m_scope{m_frontEnd};
};

// ezdxf reads this true colour back as (r << 16) | (g << 8) | b.
AcCmColor TrueColor(int r, int g, int b)
{
    AcCmColor c;
    c.setRGB(static_cast<Adesk::UInt8>(r), static_cast<Adesk::UInt8>(g), static_cast<Adesk::UInt8>(b));
    return c;
}

// A default colour. The tests expect it to be written as ACI 256, that is, by layer.
AcCmColor ByLayer()
{
    return AcCmColor();
}

// Points are compared by Euclidean distance against kTol, not coordinate by coordinate.
void ExpectPoint(const json& p, const ON_3dPoint& q, const std::string& where)
{
    EXPECT_LT(std::hypot(p[0].get<double>() - q.x, p[1].get<double>() - q.y, p[2].get<double>() - q.z), kTol)
        << where << ": " << p << " vs " << q.x << "," << q.y << "," << q.z;
}

void ExpectVector(const json& p, const ON_3dVector& v, const std::string& where)
{
    ExpectPoint(p, ON_3dPoint(v.x, v.y, v.z), where);
}

TEST_F(EntityCreationTest, PointsLinesCirclesArcsAndPolylinesKeepTheirGeometry)
{
    const ON_Plane tilted(ON_3dPoint(1, 2, 3), ON_3dVector(0.3, -0.4, 0.5), ON_3dVector(-0.2, 0.7, 0.9));
    struct ArcCase
    {
        const char* what;
        ON_Arc arc;
    };
    // The four arcs carry a true colour. They are followed by a full arc, a circle, a point, a
    // line and two polylines, making ten entities whose file order the indices into e below rely
    // on.
    const ArcCase arcs[] = {
        {"quarter in XY",
         ON_Arc(ON_Plane(ON_3dPoint(0, 0, 0), ON_3dVector(0, 1, 0), ON_3dVector(-1, 0, 0)), 1.0, kPi / 2)},
        {"about x",
         ON_Arc(ON_Plane(ON_3dPoint(2, 0, 0), ON_3dVector(0, 1, 0), ON_3dVector(0, 0, 1)), 2.0, 1.0)},
        {"tilted", ON_Arc(tilted, 0.75, 4.0)},
        // |x| of the normal is 1/64 exactly: not below the limit, so the
        // reference axis comes from the z axis.
        {"normal on the 1/64 limit",
         ON_Arc(ON_Plane(ON_3dPoint(0, 0, 5), ON_3dVector(1.0 / 64.0, 0, std::sqrt(1 - 1.0 / 4096.0))), 1.5,
                2.5)},
    };
    for (const ArcCase& c : arcs)
        EXPECT_EQ(KorAcadGeometry::CreateArc(c.arc, L"Arcs", TrueColor(10, 20, 30)), 1) << c.what;
    // A full turn is written as a circle, which ends up as entity 4.
    ON_Arc full(ON_Plane(ON_3dPoint(4, 4, 4), ON_3dVector(1, 0, 0), ON_3dVector(0, 0, 1)), 3.0, 2 * kPi);
    EXPECT_EQ(KorAcadGeometry::CreateArc(full, L"Arcs", ByLayer()), 1);
    // An empty layer name lands on layer 0, as e[5] checks.
    EXPECT_EQ(KorAcadGeometry::CreateCircle(ON_Circle(tilted, 2.25), L"", ByLayer()), 1);
    EXPECT_EQ(KorAcadGeometry::CreatePoint(ON_3dPoint(0.1, 0.2, 0.3), L"Points", ByLayer()), 1);
    EXPECT_EQ(KorAcadGeometry::CreateLine(ON_3dPoint(1, 2, 3), ON_3dPoint(-4, 5.5, 6), L"Lines", ByLayer()),
              1);
    ON_Polyline open;
    for (const ON_3dPoint& p : {ON_3dPoint(0, 0, 0), ON_3dPoint(1, 0, 0), ON_3dPoint(1, 1, 0),
                                ON_3dPoint(0, 1, 1), ON_3dPoint(0, 0, 2)})
        open.Append(p);
    // Appending point 0 and then removing index 4 leaves (0,0,0) (1,0,0) (1,1,0) (0,1,1) (0,0,0):
    // four distinct points with the first repeated at the end.
    ON_Polyline closed = open;
    closed.Append(open[0]);
    closed.Remove(4);
    EXPECT_EQ(KorAcadGeometry::CreatePolyline(open, L"Lines", ByLayer()), 1);
    EXPECT_EQ(KorAcadGeometry::CreatePolyline(closed, L"Lines", ByLayer()), 1);

    const json view = EzdxfView();
    const json& e = view["entities"];
    ASSERT_EQ(e.size(), 10u);
    for (std::size_t i = 0; i < std::size(arcs); ++i) {
        const ON_Arc& arc = arcs[i].arc;
        EXPECT_EQ(e[i]["type"], "ARC") << arcs[i].what;
        EXPECT_EQ(e[i]["layer"], "Arcs");
        // The true colour 10,20,30 reads back as 0x0A141E.
        EXPECT_EQ(e[i]["true_color"], (10 << 16) | (20 << 8) | 30);
        ExpectPoint(e[i]["center"], arc.plane.origin, arcs[i].what);
        ExpectVector(e[i]["normal"], arc.plane.zaxis, arcs[i].what);
        EXPECT_NEAR(e[i]["radius"].get<double>(), arc.radius, kTol);
        ExpectPoint(e[i]["start_point"], arc.StartPoint(), arcs[i].what);
        ExpectPoint(e[i]["end_point"], arc.EndPoint(), arcs[i].what);
        // Only the sweep is checked for every arc, because the start angle depends on the
        // reference axis the writer derives from the normal.
        EXPECT_NEAR(e[i]["end_angle"].get<double>() - e[i]["start_angle"].get<double>(),
                    arc.AngleRadians() * 180 / kPi, kTol);
    }
    // The quarter arc starting at (0, 1, 0) runs from 90 to 180 degrees.
    EXPECT_NEAR(e[0]["start_angle"].get<double>(), 90.0, kTol);
    EXPECT_NEAR(e[0]["end_angle"].get<double>(), 180.0, kTol);
    // With normal (1, 0, 0) the reference axis is (0, 1, 0), the direction of
    // the start point from the centre: start angle 0.
    EXPECT_NEAR(e[1]["start_angle"].get<double>(), 0.0, kTol);

    EXPECT_EQ(e[4]["type"], "CIRCLE");
    EXPECT_EQ(e[4]["aci"], 256);
    ExpectPoint(e[4]["center"], ON_3dPoint(4, 4, 4), "full arc");
    EXPECT_NEAR(e[4]["radius"].get<double>(), 3.0, kTol);
    EXPECT_EQ(e[5]["type"], "CIRCLE");
    EXPECT_EQ(e[5]["layer"], "0");
    ExpectVector(e[5]["normal"], tilted.zaxis, "circle");
    EXPECT_EQ(e[6]["type"], "POINT");
    ExpectPoint(e[6]["point"], ON_3dPoint(0.1, 0.2, 0.3), "point");
    EXPECT_EQ(e[7]["type"], "LINE");
    ExpectPoint(e[7]["end"], ON_3dPoint(-4, 5.5, 6), "line");
    // Open: five vertices; closed: the repeated last point dropped, closed flag set.
    for (int k = 0; k < 2; ++k) {
        const json& polyline = e[8 + k];
        EXPECT_EQ(polyline["type"], "POLYLINE");
        // In the polyline flags, bit 8 marks a 3D polyline and bit 1 marks a closed one; masking
        // with 9 keeps both. The open polyline gives 8 and the closed one gives 9.
        EXPECT_EQ(polyline["flags"].get<int>() & 9, k == 0 ? 8 : 9);
        const ON_Polyline& input = k == 0 ? open : closed;
        // The closed polyline's repeated point is not stored, so four vertices remain.
        ASSERT_EQ(polyline["vertices"].size(), k == 0 ? 5u : 4u);
        for (std::size_t v = 0; v < polyline["vertices"].size(); ++v)
            ExpectPoint(polyline["vertices"][v]["position"], input[static_cast<int>(v)], "polyline");
    }
}

// A unit cube: 8 shared vertices and 6 quads.
ON_Mesh Cube()
{
    ON_Mesh mesh;
    // Vertex i takes x from bit 0, y from bit 1 and z from bit 2; for example, vertex 5 is
    // (1,0,1).
    for (int i = 0; i < 8; ++i)
        mesh.m_V.Append(ON_3fPoint(float(i & 1), float((i >> 1) & 1), float((i >> 2) & 1)));
    // The first quad lies in z=0 and the second in z=1; the rest are the four sides.
    const int quads[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4},
                             {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
    for (const auto& q : quads) {
        ON_MeshFace f;
        for (int k = 0; k < 4; ++k)
            f.vi[k] = q[k];
        mesh.m_F.Append(f);
    }
    return mesh;
}

// Repeating the third index as the fourth makes a triangle, as in Face(0, 3, 5, 5).
ON_MeshFace Face(int a, int b, int c, int d)
{
    ON_MeshFace f;
    f.vi[0] = a, f.vi[1] = b, f.vi[2] = c, f.vi[3] = d;
    return f;
}

TEST_F(EntityCreationTest, MeshesAsFacesLinesPointsAndPolyfaceMeshes)
{
    ON_Mesh cube = Cube();
    cube.m_F.Append(Face(0, 3, 5, 5)); // a triangle inside
    EXPECT_EQ(KorAcadGeometry::MeshToFaces(cube, L"Faces", ByLayer()), 1);
    EXPECT_EQ(KorAcadGeometry::MeshToLines(Cube(), L"Edges", ByLayer()), 1);
    EXPECT_EQ(KorAcadGeometry::MeshToPoints(Cube(), L"Corners", ByLayer()), 1);
    // The 1 lets the plug-in show message boxes, yet none are expected for a valid cube.
    EXPECT_EQ(KorAcadGeometry::MeshToPolyFaceMesh(cube, 1, L"Mesh", TrueColor(1, 2, 3)), 1);
    EXPECT_TRUE(Boxes().empty());

    const json view = EzdxfView();
    std::map<std::string, std::vector<json>> byLayer;
    for (const json& e : view["entities"])
        byLayer[e["layer"]].push_back(e);
    // Shared edges and corners give one line or point each.
    ASSERT_EQ(byLayer["Faces"].size(), 7u);
    // The cube has 12 edges and 8 corners, although its six quads use 24 edges and 24 corners
    // between them.
    EXPECT_EQ(byLayer["Edges"].size(), 12u);
    EXPECT_EQ(byLayer["Corners"].size(), 8u);
    for (int f = 0; f < 7; ++f) {
        const json& face = byLayer["Faces"][f];
        EXPECT_EQ(face["type"], "3DFACE");
        for (int k = 0; k < 4; ++k)
            ExpectPoint(face["corners"][k], ON_3dPoint(cube.m_V[cube.m_F[f].vi[k]]), "face");
    }
    for (const json& line : byLayer["Edges"]) {
        EXPECT_EQ(line["type"], "LINE");
        const ON_3dPoint a(line["start"][0], line["start"][1], line["start"][2]);
        const ON_3dPoint b(line["end"][0], line["end"][1], line["end"][2]);
        EXPECT_NEAR(a.DistanceTo(b), 1.0, kTol); // cube edges, no diagonals
    }
    ASSERT_EQ(byLayer["Mesh"].size(), 1u);
    const json& mesh = byLayer["Mesh"][0];
    EXPECT_EQ(mesh["type"], "POLYLINE");
    EXPECT_EQ(mesh["true_color"], (1 << 16) | (2 << 8) | 3);
    const json& records = mesh["vertices"];
    // The polyline holds 8 vertex records followed by 7 face records.
    ASSERT_EQ(records.size(), 15u);
    for (int v = 0; v < 8; ++v)
        ExpectPoint(records[v]["position"], ON_3dPoint(cube.m_V[v]), "vertex");
    // Face records use 1-based indices. Quad {0,2,3,1} becomes [1,3,4,2], and the triangle
    // {0,3,5,5} becomes [1,4,6,0], where 0 stands for the missing fourth corner.
    EXPECT_EQ(records[8]["face"], json::parse("[1, 3, 4, 2]"));
    EXPECT_EQ(records[14]["face"], json::parse("[1, 4, 6, 0]"));
}

TEST_F(EntityCreationTest, RefusedPolyfaceBecomesFacesAndNeverReachesTheDrawing)
{
    // A face naming a vertex the mesh lacks: the polyface refuses it, the
    // mesh comes as 3D faces, and the face that points outside is left out.
    ON_Mesh broken = Cube();
    // Index 8 is one past the cube's eight vertices.
    broken.m_F.Append(Face(0, 1, 8, 8));
    // Runs once with messages on and once with them off. The fallback is the same either way; only
    // the message box differs.
    for (int message : {1, 0}) {
        // Clears the previous pass's drawing so each view holds only this pass's entities.
        arxtest::ResetHost();
        m_frontEnd.Clear();
        EXPECT_EQ(KorAcadGeometry::MeshToPolyFaceMesh(broken, message, L"M", ByLayer()), 1);
        // The error text stays set after the fallback, even though the call still answers 1.
        EXPECT_EQ(KorAcadGeometry::GetError(), L"Invalid Face Vertex Index");
        const std::vector<ShownItem> boxes = Boxes();
        ASSERT_EQ(boxes.size(), message ? 1u : 0u);
        if (message) {
            EXPECT_EQ(boxes[0].caption.str(), L"AutoCAD limitation");
            EXPECT_TRUE(
                boxes[0].text.str().starts_with(L"The mesh contains 8 vertices and 7 faces.\n\nAutoCAD"));
            EXPECT_EQ(boxes[0].id, static_cast<UINT>(MB_ICONINFORMATION));
            EXPECT_EQ(boxes[0].owner, adsw_acadMainWnd());
        }
        const json view = EzdxfView();
        // Only the cube's six quads arrive; the seventh face points outside the vertex list and is
        // dropped.
        ASSERT_EQ(view["entities"].size(), 6u);
        for (const json& e : view["entities"])
            EXPECT_EQ(e["type"], "3DFACE");
    }

    // More vertices than a polyface holds.
    arxtest::ResetHost();
    m_frontEnd.Clear();
    ON_Mesh large;
    // This adds kMaxRecords + 1 vertices, and the message reports 32768. Alternating z keeps
    // points 0, 1 and 2 off a single line, so the triangle has area.
    for (int i = 0; i <= AcDbPolyFaceMesh::kMaxRecords; ++i)
        large.m_V.Append(ON_3fPoint(float(i), 0.0f, float(i % 2)));
    large.m_F.Append(Face(0, 1, 2, 2));
    EXPECT_EQ(KorAcadGeometry::MeshToPolyFaceMesh(large, 1, L"M", ByLayer()), 1);
    EXPECT_EQ(KorAcadGeometry::GetError(), L"Invalid Mesh Vertex Index");
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_TRUE(Boxes()[0].text.str().starts_with(L"The mesh contains 32768 vertices and 1 faces."));
    // Only the single face remains in model space, written as a 3D face.
    const std::vector<AcDbObjectId> ids = arxtest::ModelSpaceEntities();
    ASSERT_EQ(ids.size(), 1u);
    AcDbEntity* face = nullptr;
    ASSERT_EQ(acdbOpenAcDbEntity(face, ids[0], AcDb::kForRead), Acad::eOk);
    EXPECT_STREQ(face->isA()->name(), L"AcDbFace");
    face->close();
}

TEST_F(EntityCreationTest, LayerThatCannotBeMadeLeavesTheEntityOut)
{
    // Every creator still answers 1; nothing reaches the drawing and nothing
    // is left open (or leaked, which the sanitizer build checks).
    const CString bad = L"a<b";
    EXPECT_EQ(KorAcadGeometry::CreatePoint(ON_3dPoint(1, 2, 3), bad, ByLayer()), 1);
    EXPECT_EQ(KorAcadGeometry::CreateLine(ON_Line(ON_3dPoint(0, 0, 0), ON_3dPoint(1, 0, 0)), bad, ByLayer()),
              1);
    EXPECT_EQ(KorAcadGeometry::CreateCircle(ON_Circle(), bad, ByLayer()), 1);
    EXPECT_EQ(KorAcadGeometry::CreateArc(ON_Arc(ON_Circle(), 1.0), bad, ByLayer()), 1);
    ON_Polyline polyline;
    polyline.Append(ON_3dPoint(0, 0, 0));
    polyline.Append(ON_3dPoint(1, 1, 1));
    EXPECT_EQ(KorAcadGeometry::CreatePolyline(polyline, bad, ByLayer()), 1);
    EXPECT_EQ(KorAcadGeometry::MeshToFaces(Cube(), bad, ByLayer()), 1);
    EXPECT_EQ(KorAcadGeometry::MeshToPolyFaceMesh(Cube(), 0, bad, ByLayer()), 1);
    EXPECT_TRUE(arxtest::ModelSpaceEntities().empty());
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(EntityCreationTest, AttributeColourSources)
{
    ON_3dmObjectAttributes attributes;
    attributes.m_color = ON_Color(10, 20, 30);
    struct Case
    {
        ON::object_color_source source;
        AcCmEntityColor::ColorMethod method;
    };
    // The cases map object colour to the attribute's true colour, and both layer and material
    // colour to by layer. Parent colour maps to whatever colour method a default AcCmColor holds.
    for (const Case& c : {Case{ON::color_from_layer, AcCmEntityColor::kByLayer},
                          Case{ON::color_from_material, AcCmEntityColor::kByLayer},
                          Case{ON::color_from_object, AcCmEntityColor::kByColor},
                          Case{ON::color_from_parent, AcCmColor().colorMethod()}}) {
        attributes.SetColorSource(c.source);
        const AcCmColor color = KorAcadGeometry::AttributesToAcadColor(attributes);
        EXPECT_EQ(color.colorMethod(), c.method) << c.source;
        if (c.method == AcCmEntityColor::kByColor) {
            EXPECT_EQ(color, TrueColor(10, 20, 30));
        }
    }
}

TEST_F(EntityCreationTest, SolidsAndBodiesFillPolyfaceMeshes)
{
    // unique_ptr deletes both objects when the test ends.
    const std::unique_ptr<AcDb3dSolid> solid(arxtest::NewSolid("BOX 1,1,1 2,3,4"));
    const std::unique_ptr<AcDbBody> body(arxtest::NewBody("WEDGE -1,0,0 1,1,1"));
    for (int kind = 0; kind < 2; ++kind) {
        AcDbPolyFaceMesh polyface;
        const int result = kind == 0 ? KorAcadMesh::SolidToPolyFaceMesh(solid.get(), &polyface, nullptr)
                                     : KorAcadMesh::BodyToPolyFaceMesh(body.get(), &polyface, nullptr);
        ASSERT_EQ(result, 1) << KorAcadMesh::GetError().str();
        // The box meshes into 12 triangles, two per side. The wedge gives 8 faces: two triangular
        // ends plus two triangles on each of its three rectangles.
        EXPECT_EQ(polyface.numFaces(), kind == 0 ? 12 : 8);
        EXPECT_GE(polyface.numVertices(), 6);
    }
    // A solid without a body cannot be meshed; the reason is the solid's.
    AcDb3dSolid empty;
    AcDbPolyFaceMesh polyface;
    // A default solid has no body. The call answers 0 with Null Extents and writes nothing into
    // the polyface.
    EXPECT_EQ(KorAcadMesh::SolidToPolyFaceMesh(&empty, &polyface, nullptr), 0);
    EXPECT_EQ(KorAcadMesh::GetError(), L"Null Extents");
    EXPECT_EQ(polyface.numVertices(), 0);
}

// A cubic through five control vertices; rational with the weights given.
ON_NurbsCurve Cubic(const std::vector<double>& weights = {})
{
    // Degree 3, order 4, with 5 CVs. The curve is rational only when weights are given, and then
    // each CV is stored homogeneous, multiplied by its weight.
    ON_NurbsCurve curve(3, !weights.empty(), 4, 5);
    const ON_3dPoint cvs[5] = {{0, 0, 0}, {1, 2, 0.5}, {3, -1, 1}, {4, 1, 0}, {6, 0, 2}};
    for (int i = 0; i < 5; ++i) {
        if (weights.empty()) {
            curve.SetCV(i, cvs[i]);
        } else {
            const double w = weights[static_cast<std::size_t>(i)];
            curve.SetCV(i, ON_4dPoint(cvs[i].x * w, cvs[i].y * w, cvs[i].z * w, w));
        }
    }
    // openNURBS keeps order + CV count - 2 = 7 knots. The repeated 0s and 4s clamp both ends.
    const double knots[7] = {0, 0, 0, 1.5, 4, 4, 4};
    for (int i = 0; i < 7; ++i)
        curve.SetKnot(i, knots[i]);
    return curve;
}

// A cubic with uniform knots 0 to 6 that are not clamped: its end knots
// differ from their neighbours.
ON_NurbsCurve Unclamped()
{
    ON_NurbsCurve curve(3, false, 4, 5);
    const ON_3dPoint cvs[5] = {{0, 0, 0}, {1, 3, 0}, {3, -2, 1}, {5, 2, 0}, {7, 0, 1}};
    for (int i = 0; i < 5; ++i)
        curve.SetCV(i, cvs[i]);
    // The knots are 0 to 6, each one distinct.
    for (int i = 0; i < 7; ++i)
        curve.SetKnot(i, i);
    return curve;
}

// A degree-1 curve through the points.
ON_NurbsCurve Through(const std::vector<ON_3dPoint>& points)
{
    // Order 2 is degree 1. Clamped uniform knots make the curve start on the first point and end
    // on the last.
    ON_NurbsCurve curve(3, false, 2, static_cast<int>(points.size()));
    for (std::size_t i = 0; i < points.size(); ++i)
        curve.SetCV(static_cast<int>(i), points[i]);
    curve.MakeClampedUniformKnotVector();
    return curve;
}

ON_NurbsCurve Quarter()
{
    ON_NurbsCurve curve;
    // A quarter circle of radius 2 about (1,1,1), lying parallel to XY and running from (3,1,1) to
    // (1,3,1), as the ARC case checks.
    ON_ArcCurve(ON_Arc(ON_Plane(ON_3dPoint(1, 1, 1), ON_3dVector(0, 0, 1)), 2.0, kPi / 2)).GetNurbForm(curve);
    return curve;
}

TEST_F(EntityCreationTest, CurvesBecomeLinesCirclesArcsPolylinesOrSplines)
{
    ON_NurbsCurve circle;
    ON_ArcCurve(ON_Arc(ON_Circle(ON_Plane(ON_3dPoint(0, 0, 3), ON_3dVector(0, 0, 1)), 1.5), 2 * kPi))
        .GetNurbForm(circle);
    // Each curve is paired with the DXF type it must be written as, in creation order.
    const std::vector<std::pair<ON_NurbsCurve, const char*>> cases = {
        {Through({ON_3dPoint(0, 0, 0), ON_3dPoint(2, 2, 2)}), "LINE"},
        // Straight with a middle point: a line, although also a polyline.
        {Through({ON_3dPoint(0, 0, 0), ON_3dPoint(1, 1, 1), ON_3dPoint(2, 2, 2)}), "LINE"},
        {circle, "CIRCLE"},
        {Quarter(), "ARC"},
        {Through({ON_3dPoint(0, 0, 0), ON_3dPoint(1, 0, 0), ON_3dPoint(1, 1, 0)}), "POLYLINE"},
        {Cubic(), "SPLINE"},
        {Cubic({1, 0.5, 2, 1, 0.25}), "SPLINE"},
        {Unclamped(), "SPLINE"},
    };
    for (const auto& [curve, type] : cases)
        EXPECT_EQ(KorAcadGeometry::CreateCurve(curve, L"Curves", ByLayer()), 1) << type;

    const json view = EzdxfView();
    const json& e = view["entities"];
    ASSERT_EQ(e.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(e[i]["type"], cases[i].second) << i;
    EXPECT_NEAR(e[2]["radius"].get<double>(), 1.5, kTol);
    ExpectPoint(e[3]["start_point"], ON_3dPoint(3, 1, 1), "arc");
    ExpectPoint(e[3]["end_point"], ON_3dPoint(1, 3, 1), "arc");
    // Splines: degree, control points, knots (the end knots once more, which
    // only an unclamped curve tells from their neighbours) and the weights of
    // the rational one.
    for (std::size_t i = 5; i < 8; ++i) {
        const ON_NurbsCurve& curve = cases[i].first;
        const json& spline = e[i];
        EXPECT_EQ(spline["degree"], 3);
        ASSERT_EQ(spline["control_points"].size(), 5u);
        // DXF stores order + CV count = 9 knots, which is openNURBS's 7 plus one more at each end.
        // clamp(k - 1, 0, 6) maps DXF knot k to openNURBS knot: k 0 and 1 both map to knot 0, and
        // k 8 maps to knot 6.
        ASSERT_EQ(spline["knots"].size(), 9u);
        for (int k = 0; k < 9; ++k)
            EXPECT_NEAR(spline["knots"][k].get<double>(), curve.Knot(std::clamp(k - 1, 0, 6)), kTol);
        for (int c = 0; c < 5; ++c) {
            ON_3dPoint cv;
            curve.GetCV(c, cv);
            ExpectPoint(spline["control_points"][c], cv, "control point");
        }
        if (curve.IsRational()) {
            ASSERT_EQ(spline["weights"].size(), 5u);
            for (int c = 0; c < 5; ++c)
                EXPECT_NEAR(spline["weights"][c].get<double>(), curve.Weight(c), kTol);
        } else {
            // A non-rational spline may be written either with no weights or with all weights
            // equal to one.
            EXPECT_TRUE(spline["weights"].empty() || spline["weights"] == json::parse("[1, 1, 1, 1, 1]"));
        }
    }
}

TEST_F(EntityCreationTest, FitSplineKeepsItsFitPoints)
{
    ON_3dPointArray points;
    for (const ON_3dPoint& p : {ON_3dPoint(0, 0, 0), ON_3dPoint(1, 1, 0), ON_3dPoint(2, 0, 1),
                                ON_3dPoint(3, 1, 1), ON_3dPoint(4, 0, 0)})
        points.Append(p);
    EXPECT_EQ(KorAcadGeometry::CreateFitSpline(points, L"Fit", TrueColor(200, 100, 50)), 1);
    const json view = EzdxfView();
    ASSERT_EQ(view["entities"].size(), 1u);
    const json& spline = view["entities"][0];
    EXPECT_EQ(spline["type"], "SPLINE");
    EXPECT_EQ(spline["degree"], 3);
    ASSERT_EQ(spline["fit_points"].size(), 5u);
    for (int i = 0; i < 5; ++i)
        ExpectPoint(spline["fit_points"][i], points[i], "fit point");

    // The curve passes through each point, at its share of the chord length.
    const std::vector<AcDbObjectId> ids = arxtest::ModelSpaceEntities();
    ASSERT_EQ(ids.size(), 1u);
    AcDbSpline* made = nullptr;
    ASSERT_EQ(acdbOpenObject(made, ids[0], AcDb::kForRead), Acad::eOk);
    // The chord-length parameters are cumulative distances over the total. The first point sits at
    // 0 and the last at 1, so the spline's parameter must run over 0 to 1.
    double along[5] = {0};
    for (int i = 1; i < 5; ++i)
        along[i] = along[i - 1] + points[i - 1].DistanceTo(points[i]);
    for (int i = 0; i < 5; ++i) {
        AcGePoint3d on;
        ASSERT_EQ(made->getPointAtParam(along[i] / along[4], on), Acad::eOk);
        EXPECT_LT(on.distanceTo(AcGePoint3d(points[i].x, points[i].y, points[i].z)), 1e-9) << i;
    }
    made->close();
}

TEST_F(EntityCreationTest, CurvesNoSplineTakesAddNothing)
{
    ON_NurbsCurve backwards = Cubic();
    // Knot 3 changes from 1.5 to 5, above knot 4's value of 4.
    backwards.SetKnot(3, 5.0); // knots no longer in order
    ON_NurbsCurve unbounded = Cubic();
    // A NaN control point makes the curve unbounded.
    unbounded.SetCV(2, ON_3dPoint(std::numeric_limits<double>::quiet_NaN(), 0, 0));
    for (const ON_NurbsCurve& curve : {backwards, unbounded}) {
        // Cleared so that the message checked next can only come from this call.
        KorAcadGeometry::SetError(L"");
        EXPECT_EQ(KorAcadGeometry::CreateCurve(curve, L"Curves", ByLayer()), 0);
        EXPECT_EQ(KorAcadGeometry::GetError(), L"Enable to create Spline");
        AcDbSpline spline;
        // The direct conversion also answers 0 and leaves the spline null.
        EXPECT_EQ(KorAcadGeometry::NurbsCurveToSpline(curve, &spline), 0);
        EXPECT_TRUE(spline.isNull());
    }
    ON_3dPointArray one;
    one.Append(ON_3dPoint(1, 2, 3));
    // A single fit point is too few: the call answers 0 and model space stays empty.
    EXPECT_EQ(KorAcadGeometry::CreateFitSpline(one, L"Fit", ByLayer()), 0);
    EXPECT_TRUE(arxtest::ModelSpaceEntities().empty());
}

// Every key of the expected value is in the actual one, numbers within kTol
// and arrays of the same length.
void ExpectSubset(const json& actual, const json& expected, const std::string& where)
{
    // Keys that appear only in actual are ignored. An ASSERT failure returns from this call only,
    // so sibling keys and elements are still checked.
    if (expected.is_object()) {
        for (const auto& [key, value] : expected.items()) {
            ASSERT_TRUE(actual.contains(key)) << where << ": no " << key << " in " << actual;
            ExpectSubset(actual[key], value, where + "." + key);
        }
    } else if (expected.is_array()) {
        ASSERT_EQ(actual.size(), expected.size()) << where << ": " << actual;
        for (std::size_t i = 0; i < expected.size(); ++i)
            ExpectSubset(actual[i], expected[i], where + "[" + std::to_string(i) + "]");
    } else if (expected.is_number()) {
        // Numbers compare as doubles, so an integer such as flags 8 matches however it is stored.
        EXPECT_NEAR(actual.get<double>(), expected.get<double>(), kTol) << where;
    } else {
        EXPECT_EQ(actual, expected) << where;
    }
}

json Json(const ON_3dPoint& p)
{
    return {p.x, p.y, p.z};
}

ON_Mesh OneFace(const std::vector<ON_3dPoint>& corners)
{
    ON_Mesh mesh;
    for (const ON_3dPoint& p : corners)
        mesh.m_V.Append(ON_3fPoint(p));
    // With three corners, index 2 is repeated as the fourth.
    mesh.m_F.Append(Face(0, 1, 2, corners.size() == 3 ? 2 : 3));
    return mesh;
}

// The lines or points that each topological edge or vertex of the meshes
// gives, mesh after mesh.
json TopologyEntities(const ON_ClassArray<ON_Mesh>& meshes, bool edges)
{
    json out = json::array();
    for (int m = 0; m < meshes.Count(); ++m) {
        // The topology merges vertices at the same point, so each shared edge or corner is listed
        // once.
        const ON_MeshTopology& top = meshes[m].Topology();
        if (edges) {
            for (int i = 0; i < top.m_tope.Count(); ++i)
                out.push_back({{"type", "LINE"},
                               {"start", Json(top.TopVertexPoint(top.m_tope[i].m_topvi[0]))},
                               {"end", Json(top.TopVertexPoint(top.m_tope[i].m_topvi[1]))}});
        } else {
            for (int i = 0; i < top.TopVertexCount(); ++i)
                out.push_back({{"type", "POINT"}, {"point", Json(top.TopVertexPoint(i))}});
        }
    }
    return out;
}

// The array forms run the single form over every element in order, on the
// layer and with the colour given; an empty array adds nothing.
TEST_F(EntityCreationTest, ArrayFormsCreateEveryElementInOrder)
{
    ON_3dPointArray points;
    points.Append(ON_3dPoint(1, 2, 3));
    points.Append(ON_3dPoint(-4, 5, 0.5));
    ON_ClassArray<ON_Line> lines;
    lines.Append(ON_Line(ON_3dPoint(0, 0, 0), ON_3dPoint(1, 1, 1)));
    lines.Append(ON_Line(ON_3dPoint(2, 0, 0), ON_3dPoint(2, 3, 4)));
    const ON_Plane xy(ON_3dPoint(0, 0, 1), ON_3dVector(1, 0, 0), ON_3dVector(0, 1, 0));
    const ON_Plane yz(ON_3dPoint(5, 0, 0), ON_3dVector(0, 1, 0), ON_3dVector(0, 0, 1));
    ON_ClassArray<ON_Circle> circles;
    circles.Append(ON_Circle(xy, 2.0));
    circles.Append(ON_Circle(yz, 0.5));
    ON_ClassArray<ON_Arc> arcs;
    arcs.Append(ON_Arc(ON_Circle(xy, 1.0), kPi / 2));
    arcs.Append(ON_Arc(ON_Circle(yz, 3.0), 2 * kPi));
    ON_ClassArray<ON_Polyline> polylines;
    // Three points, left open.
    polylines.AppendNew().Append(3, std::vector<ON_3dPoint>{{0, 0, 0}, {1, 0, 0}, {1, 1, 1}}.data());
    // Four points whose last point repeats the first, so the polyline is closed.
    polylines.AppendNew().Append(4,
                                 std::vector<ON_3dPoint>{{5, 5, 0}, {6, 5, 0}, {6, 6, 0}, {5, 5, 0}}.data());
    ON_ClassArray<ON_NurbsCurve> curves;
    curves.Append(Through({ON_3dPoint(0, 0, 0), ON_3dPoint(2, 2, 2)}));
    curves.Append(Cubic());
    ON_ClassArray<ON_Mesh> meshes;
    meshes.Append(OneFace({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}));
    meshes.Append(OneFace({{2, 0, 0}, {3, 0, 0}, {3, 1, 0}, {2, 1, 0}}));

    ON_3dPoint cv[5];
    for (int i = 0; i < 5; ++i)
        curves[1].GetCV(i, cv[i]);
    using Create = std::function<int(const CString&, const AcCmColor&)>;
    // Each row holds its layer, a call on the filled array, a call on an empty array, and the
    // entities expected on that layer.
    struct Row
    {
        const char* layer;
        Create create;
        Create empty;
        json expected;
    };
    // In the polyface rows, flag 64 marks a polyface mesh. Face records are 1-based, with 0 for a
    // triangle's missing fourth corner.
    const Row rows[] = {
        {"Points",
         [&](auto& l, auto& c) { return KorAcadGeometry::CreatePoints(points, l, c); },
         [](auto& l, auto& c) { return KorAcadGeometry::CreatePoints(ON_3dPointArray(), l, c); },
         {{{"type", "POINT"}, {"point", {1, 2, 3}}}, {{"type", "POINT"}, {"point", {-4, 5, 0.5}}}}},
        {"Lines",
         [&](auto& l, auto& c) { return KorAcadGeometry::CreateLines(lines, l, c); },
         [](auto& l, auto& c) { return KorAcadGeometry::CreateLines(ON_ClassArray<ON_Line>(), l, c); },
         {{{"type", "LINE"}, {"start", {0, 0, 0}}, {"end", {1, 1, 1}}},
          {{"type", "LINE"}, {"start", {2, 0, 0}}, {"end", {2, 3, 4}}}}},
        {"Circles",
         [&](auto& l, auto& c) { return KorAcadGeometry::CreateCircles(circles, l, c); },
         [](auto& l, auto& c) { return KorAcadGeometry::CreateCircles(ON_ClassArray<ON_Circle>(), l, c); },
         {{{"type", "CIRCLE"}, {"center", {0, 0, 1}}, {"radius", 2.0}, {"normal", {0, 0, 1}}},
          {{"type", "CIRCLE"}, {"center", {5, 0, 0}}, {"radius", 0.5}, {"normal", {1, 0, 0}}}}},
        // A full turn becomes a circle.
        {"Arcs",
         [&](auto& l, auto& c) { return KorAcadGeometry::CreateArcs(arcs, l, c); },
         [](auto& l, auto& c) { return KorAcadGeometry::CreateArcs(ON_ClassArray<ON_Arc>(), l, c); },
         {{{"type", "ARC"}, {"start_point", {1, 0, 1}}, {"end_point", {0, 1, 1}}, {"radius", 1.0}},
          {{"type", "CIRCLE"}, {"center", {5, 0, 0}}, {"radius", 3.0}, {"normal", {1, 0, 0}}}}},
        // A closed polyline drops its repeated point and is marked closed.
        {"Polylines",
         [&](auto& l, auto& c) { return KorAcadGeometry::CreatePolylines(polylines, l, c); },
         [](auto& l, auto& c) {
             return KorAcadGeometry::CreatePolylines(ON_ClassArray<ON_Polyline>(), l, c);
         },
         {{{"type", "POLYLINE"},
           {"flags", 8},
           {"vertices", {{{"position", {0, 0, 0}}}, {{"position", {1, 0, 0}}}, {{"position", {1, 1, 1}}}}}},
          {{"type", "POLYLINE"},
           {"flags", 9},
           {"vertices", {{{"position", {5, 5, 0}}}, {{"position", {6, 5, 0}}}, {{"position", {6, 6, 0}}}}}}}},
        {"Curves",
         [&](auto& l, auto& c) { return KorAcadGeometry::CreateCurves(curves, l, c); },
         [](auto& l, auto& c) { return KorAcadGeometry::CreateCurves(ON_ClassArray<ON_NurbsCurve>(), l, c); },
         {{{"type", "LINE"}, {"start", {0, 0, 0}}, {"end", {2, 2, 2}}},
          {{"type", "SPLINE"},
           {"degree", 3},
           {"control_points", {Json(cv[0]), Json(cv[1]), Json(cv[2]), Json(cv[3]), Json(cv[4])}}}}},
        // A triangle repeats its third corner.
        {"Faces",
         [&](auto& l, auto& c) { return KorAcadGeometry::MeshesToFaces(meshes, l, c); },
         [](auto& l, auto& c) { return KorAcadGeometry::MeshesToFaces(ON_ClassArray<ON_Mesh>(), l, c); },
         {{{"type", "3DFACE"}, {"corners", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 1, 0}}}},
          {{"type", "3DFACE"}, {"corners", {{2, 0, 0}, {3, 0, 0}, {3, 1, 0}, {2, 1, 0}}}}}},
        {"Edges", [&](auto& l, auto& c) { return KorAcadGeometry::MeshesToLines(meshes, l, c); },
         [](auto& l, auto& c) { return KorAcadGeometry::MeshesToLines(ON_ClassArray<ON_Mesh>(), l, c); },
         TopologyEntities(meshes, true)},
        {"Corners", [&](auto& l, auto& c) { return KorAcadGeometry::MeshesToPoints(meshes, l, c); },
         [](auto& l, auto& c) { return KorAcadGeometry::MeshesToPoints(ON_ClassArray<ON_Mesh>(), l, c); },
         TopologyEntities(meshes, false)},
        {"Polyfaces",
         [&](auto& l, auto& c) { return KorAcadGeometry::MeshesToPolyFaceMeshes(meshes, 1, l, c); },
         [](auto& l, auto& c) {
             return KorAcadGeometry::MeshesToPolyFaceMeshes(ON_ClassArray<ON_Mesh>(), 1, l, c);
         },
         {{{"type", "POLYLINE"},
           {"flags", 64},
           {"vertices",
            {{{"position", {0, 0, 0}}},
             {{"position", {1, 0, 0}}},
             {{"position", {0, 1, 0}}},
             {{"face", {1, 2, 3, 0}}}}}},
          {{"type", "POLYLINE"},
           {"flags", 64},
           {"vertices",
            {{{"position", {2, 0, 0}}},
             {{"position", {3, 0, 0}}},
             {{"position", {3, 1, 0}}},
             {{"position", {2, 1, 0}}},
             {{"face", {1, 2, 3, 4}}}}}}}},
    };
    for (const Row& row : rows) {
        // The filled call uses the true colour on the row's own layer. The empty call targets
        // Empty, which must end up with no entities at all.
        EXPECT_EQ(row.create(CString(row.layer), TrueColor(10, 20, 30)), 1) << row.layer;
        EXPECT_EQ(row.empty(L"Empty", ByLayer()), 1) << row.layer;
    }
    EXPECT_TRUE(Boxes().empty());

    const json view = EzdxfView();
    std::map<std::string, json> byLayer;
    for (const json& e : view["entities"]) {
        // Every entity carries the true colour, which shows that none came from the by-layer empty
        // calls.
        EXPECT_EQ(e["true_color"], (10 << 16) | (20 << 8) | 30) << e;
        byLayer[e["layer"]].push_back(e);
    }
    EXPECT_EQ(byLayer.count("Empty"), 0u);
    for (const Row& row : rows)
        ExpectSubset(byLayer[row.layer], row.expected, row.layer);
}

// Opens the only entity of model space, as a T.
template <class T> T* OpenOnly()
{
    // Records a failure unless model space holds exactly one entity.
    const std::vector<AcDbObjectId> ids = arxtest::ModelSpaceEntities();
    EXPECT_EQ(ids.size(), 1u);
    T* entity = nullptr;
    // With no entity this returns null; otherwise the caller must close what it opened.
    if (!ids.empty()) {
        EXPECT_EQ(acdbOpenObject(entity, ids.back(), AcDb::kForRead), Acad::eOk);
    }
    return entity;
}

TEST_F(EntityCreationTest, CurvesComeBackThroughTheConversionToOpenNurbs)
{
    {
        const ON_Line line(ON_3dPoint(1, 2, 3), ON_3dPoint(-2, 0.5, 4));
        KorAcadGeometry::CreateLine(line, L"", ByLayer());
        AcDbLine* made = OpenOnly<AcDbLine>();
        ON_LineCurve back;
        ASSERT_EQ(KorAcadGeometry::AcadLineToLineCurve(made, back), 1);
        made->close();
        EXPECT_LT(back.m_line.from.DistanceTo(line.from) + back.m_line.to.DistanceTo(line.to), kTol);
    }
    const ON_Plane tilted(ON_3dPoint(1, 2, 3), ON_3dVector(0.3, -0.4, 0.5), ON_3dVector(-0.2, 0.7, 0.9));
    for (bool full : {true, false}) {
        // Each pass starts from an empty drawing so that OpenOnly finds only this pass's arc.
        arxtest::ResetHost();
        // A sweep of 2*pi is written as a circle; 2.0 radians is written as an arc.
        const ON_Arc arc(tilted, 1.25, full ? 2 * kPi : 2.0);
        KorAcadGeometry::CreateArc(arc, L"", ByLayer());
        ON_ArcCurve back;
        if (full) {
            AcDbCircle* made = OpenOnly<AcDbCircle>();
            ASSERT_EQ(KorAcadGeometry::AcadCircleToArcCurve(made, back), 1);
            made->close();
        } else {
            AcDbArc* made = OpenOnly<AcDbArc>();
            ASSERT_EQ(KorAcadGeometry::AcadArcToArcCurve(made, back), 1);
            made->close();
        }
        EXPECT_LT(back.m_arc.Center().DistanceTo(arc.Center()), kTol);
        EXPECT_NEAR(back.m_arc.radius, arc.radius, kTol);
        // The normals must match in direction, not just up to sign.
        EXPECT_LT((back.m_arc.plane.zaxis - arc.plane.zaxis).Length(), kTol);
        // A circle keeps no start point of its own.
        if (!full) {
            EXPECT_LT(back.m_arc.StartPoint().DistanceTo(arc.StartPoint()), kTol);
            EXPECT_LT(back.m_arc.EndPoint().DistanceTo(arc.EndPoint()), kTol);
        }
    }
    {
        arxtest::ResetHost();
        ON_Polyline polyline;
        for (const ON_3dPoint& p :
             {ON_3dPoint(0, 0, 0), ON_3dPoint(1, 0, 0.5), ON_3dPoint(1, 1, 0), ON_3dPoint(0, 0, 0)})
            polyline.Append(p);
        // The input has four points with the first repeated. The curve read back must have four
        // points again, the repeat restored.
        KorAcadGeometry::CreatePolyline(polyline, L"", ByLayer());
        AcDb3dPolyline* made = OpenOnly<AcDb3dPolyline>();
        ON_PolylineCurve back;
        ASSERT_EQ(KorAcadGeometry::Polyline3dToPolylineCurve(made, back), 1);
        made->close();
        ASSERT_EQ(back.m_pline.Count(), polyline.Count());
        for (int i = 0; i < polyline.Count(); ++i)
            EXPECT_LT(back.m_pline[i].DistanceTo(polyline[i]), kTol);
    }
    // Both the non-rational and the rational cubic must come back with the same degree, CVs,
    // weights and knots.
    for (const ON_NurbsCurve& curve : {Cubic(), Cubic({1, 0.5, 2, 1, 0.25})}) {
        arxtest::ResetHost();
        ASSERT_EQ(KorAcadGeometry::CreateCurve(curve, L"", ByLayer()), 1);
        AcDbSpline* made = OpenOnly<AcDbSpline>();
        ON_NurbsCurve back;
        ASSERT_EQ(KorAcadGeometry::SplineToNurbsCurve(made, back), 1);
        made->close();
        ASSERT_EQ(back.CVCount(), curve.CVCount());
        ASSERT_EQ(back.KnotCount(), curve.KnotCount());
        EXPECT_EQ(back.Degree(), curve.Degree());
        EXPECT_EQ(back.IsRational(), curve.IsRational());
        for (int i = 0; i < curve.CVCount(); ++i) {
            ON_3dPoint a, b;
            curve.GetCV(i, a);
            back.GetCV(i, b);
            EXPECT_LT(a.DistanceTo(b), kTol);
            EXPECT_NEAR(back.Weight(i), curve.Weight(i), kTol);
        }
        for (int i = 0; i < curve.KnotCount(); ++i)
            EXPECT_NEAR(back.Knot(i), curve.Knot(i), kTol);
    }
}

} // namespace
