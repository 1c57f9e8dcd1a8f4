// Writing DXF files: colour numbers, the exact groups of every entity, the
// polyface limit, the object coordinate system of arcs and circles, NURBS
// curves by shape, failures to write, and files read back by ezdxf and OGR.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <cstdio>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "KorDXF.h"
#include "TestSupport.h"
#include "TextLines.h"

namespace {

using textlines::Lines;

// The lines between the section head and the section end, checking both.
std::vector<std::string> Entities(const std::string& text)
{
    // Splits the file into lines and returns only the entity lines. The first four and last four
    // lines must be the section head and the section end with EOF. Fewer than 8 lines give an
    // empty result after a failed expectation, which also keeps the slices below in range.
    std::vector<std::string> lines = Lines(text);
    const std::vector<std::string> head = {"  0", "SECTION", "  2", "ENTITIES"};
    const std::vector<std::string> end = {"  0", "ENDSEC", "  0", "EOF"};
    EXPECT_GE(lines.size(), 8u) << text;
    if (lines.size() < 8)
        return {};
    EXPECT_EQ(head, std::vector<std::string>(lines.begin(), lines.begin() + 4));
    EXPECT_EQ(end, std::vector<std::string>(lines.end() - 4, lines.end()));
    return std::vector<std::string>(lines.begin() + 4, lines.end() - 4);
}

// Writes with the step functions between WriteStart and WriteEnd.
template <class Write> std::vector<std::string> Written(const kortest::ScratchDir& dir, Write write)
{
    // Each call overwrites steps.dxf in the same directory, so the returned lines hold only what
    // this write put out.
    const auto path = dir / "steps.dxf";
    FILE* file = fopen(path.c_str(), "w");
    EXPECT_NE(nullptr, file);
    EXPECT_EQ(1, KorDXF::WriteStart(file));
    write(file);
    EXPECT_EQ(1, KorDXF::WriteEnd(file));
    return Entities(kortest::ReadFile(path));
}

// Counts whole lines equal to the text, so " 70" matches only the group code line and "5" only a
// value written without padding.
int Count(const std::vector<std::string>& lines, const std::string& text)
{
    return int(std::count(lines.begin(), lines.end(), text));
}

// Five vertices at (i, i % 2, 0), alternating between y 0 and 1, with one triangle 0-1-2 and one
// quad 1-2-3-4: two faces and five vertices in all.
ON_Mesh TriangleAndQuad()
{
    ON_Mesh mesh;
    for (int i = 0; i < 5; ++i)
        mesh.SetVertex(i, ON_3dPoint(i, i % 2, 0));
    mesh.SetTriangle(0, 0, 1, 2);
    mesh.SetQuad(1, 1, 2, 3, 4);
    return mesh;
}

// White, which GetColorNumber maps to 7.
const unsigned long kWhite = 0xFFFFFF;

} // namespace

// The high byte is ignored, and red is the low byte. 0x0000FF is red, number 1, while 0xFF0000 is
// blue, 5. 0x030201 comes back as 256, the value the 3DFACE below writes in group 62.
TEST(KorDXFWrite, ColorNumbers)
{
    struct Case
    {
        unsigned long color;
        int number;
    } cases[] = {
        {0xFFFFFF, 7},   {0xFF000000 | 0xFFFFFF, 7},
        {0x0000FF, 1},   {0xAB0000FF, 1},
        {0x00FF00, 3},   {0xFF0000, 5},
        {0x030201, 256}, {0x808080, 8},
        {0x0080FF, 30}, // red 255, green 128, blue 0
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.number, KorDXF::GetColorNumber(c.color)) << std::hex << c.color;
    // Every entry of the palette comes back as the first number with its
    // colour, so the repeats 10, 50, 90, 130, 170, 210 and 255 are never produced.
    for (int aci = 1; aci <= 255; ++aci) {
        // Packs the palette colour with red in the low byte, the same layout the cases above use.
        const std::array<int, 3> rgb = kortest::AciColor(aci);
        const unsigned long color = unsigned(rgb[0]) | unsigned(rgb[1]) << 8 | unsigned(rgb[2]) << 16;
        const int number = KorDXF::GetColorNumber(color);
        // A colour that several palette entries share maps to the lowest of them, so the number
        // never exceeds the entry it came from.
        EXPECT_LE(number, aci);
        EXPECT_EQ(rgb, kortest::AciColor(number)) << aci;
        const bool repeat =
            aci == 10 || aci == 50 || aci == 90 || aci == 130 || aci == 170 || aci == 210 || aci == 255;
        EXPECT_EQ(repeat, number != aci) << aci;
    }
}

// PointsToDXF writes a POINT on layer 0 in colour 7 with six decimals. The step writes show
// rounding to six places (1.23456789 to 1.234568), a tiny negative kept as -0.000000, large values
// in plain notation and a non-ASCII layer name written as given.
TEST(KorDXFWrite, PointsLinesAndFacesExactly)
{
    kortest::ScratchDir dir;
    ON_3dPointArray points;
    points.Append(ON_3dPoint(1, 2.5, -3));
    ASSERT_EQ(1, KorDXF::PointsToDXF(points, CString((dir / "p.dxf").c_str())));
    EXPECT_EQ((std::vector<std::string>{"  0", "POINT", "  8", "0", " 62", "7", " 10", "1.000000", " 20",
                                        "2.500000", " 30", "-3.000000"}),
              Entities(kortest::ReadFile(dir / "p.dxf")));

    const auto lines = Written(dir, [](FILE* f) {
        KorDXF::WriteLine(f, ON_Line(ON_3dPoint(0, 0, 0), ON_3dPoint(1.23456789, -0.0000004, 1e6)),
                          L"Ebene ä", 0x0000FF);
        KorDXF::Write3DFace(f, ON_3dPoint(0, 0, 0), ON_3dPoint(1, 0, 0), ON_3dPoint(1, 1, 0),
                            ON_3dPoint(0, 1, 0), L"F", 0x030201);
    });
    EXPECT_EQ((std::vector<std::string>{
                  "  0", "LINE",           "  8", "Ebene ä",  " 62", "1",        " 10", "0.000000",
                  " 20", "0.000000",       " 30", "0.000000", " 11", "1.234568", " 21", "-0.000000",
                  " 31", "1000000.000000", // LINE
                  "  0", "3DFACE",         "  8", "F",        " 62", "256",      " 10", "0.000000",
                  " 20", "0.000000",       " 30", "0.000000", " 11", "1.000000", " 21", "0.000000",
                  " 31", "0.000000",       " 12", "1.000000", " 22", "1.000000", " 32", "0.000000",
                  " 13", "0.000000",       " 23", "1.000000", " 33", "0.000000"}),
              lines);
}

// A five-point square whose end repeats its start is written closed: flag 70 is 1, and only four
// VERTEX records follow because the repeat is dropped. Three points with a repeated end, and a
// two-point line, write no 70 group and one VERTEX per point.
TEST(KorDXFWrite, PolylinesClosedOnlyWithFourPointsAndARepeatedEnd)
{
    kortest::ScratchDir dir;
    ON_Polyline closed, threeClosed, open;
    for (const ON_3dPoint& p : {ON_3dPoint(0, 0, 0), ON_3dPoint(1, 0, 0), ON_3dPoint(1, 1, 0),
                                ON_3dPoint(0, 1, 0), ON_3dPoint(0, 0, 0)})
        closed.Append(p);
    for (const ON_3dPoint& p : {ON_3dPoint(0, 0, 0), ON_3dPoint(1, 0, 0), ON_3dPoint(0, 0, 0)})
        threeClosed.Append(p);
    open.Append(ON_3dPoint(0, 0, 0));
    open.Append(ON_3dPoint(2, 0, 0));
    const auto lines = Written(dir, [&](FILE* f) { KorDXF::WritePolyline(f, closed, L"L", kWhite); });
    // The POLYLINE head holds the entities-follow flag 66, a 0.0 placeholder position and the
    // closed flag. SEQEND ends the vertex list on layer 0.
    const std::vector<std::string> head = {"  0", "POLYLINE", "  8", "L",   " 62", "7",   " 66", "     1",
                                           " 10", "0.0",      " 20", "0.0", " 30", "0.0", " 70", "    1"};
    ASSERT_GE(lines.size(), head.size());
    EXPECT_EQ(head, std::vector<std::string>(lines.begin(), lines.begin() + long(head.size())));
    EXPECT_EQ(4, Count(lines, "VERTEX"));
    EXPECT_EQ((std::vector<std::string>{"  0", "SEQEND", "  8", "0"}),
              std::vector<std::string>(lines.end() - 4, lines.end()));

    for (const ON_Polyline* polyline : {&threeClosed, &open}) {
        const auto openLines =
            Written(dir, [&](FILE* f) { KorDXF::WritePolyline(f, *polyline, L"L", kWhite); });
        EXPECT_EQ(0, Count(openLines, " 70"));
        EXPECT_EQ(polyline->Count(), Count(openLines, "VERTEX"));
    }
}

// The one-call list conversions write what their step functions write on
// layer "0" in white, in array order, and report a failed write.
TEST(KorDXFWrite, LineAndPolylineListsInOneCall)
{
    kortest::ScratchDir dir;
    ON_ClassArray<ON_Line> lines;
    lines.Append(ON_Line(ON_3dPoint(0, 0, 0), ON_3dPoint(1, 2, 3)));
    lines.Append(ON_Line(ON_3dPoint(-1, 0.5, 0), ON_3dPoint(4, 4, 4)));
    ON_ClassArray<ON_Polyline> polylines;
    // Polylines of 2 and 5 points on y = x * x, neither of them closed.
    for (int count : {2, 5}) {
        ON_Polyline& polyline = polylines.AppendNew();
        for (int i = 0; i < count; ++i)
            polyline.Append(ON_3dPoint(i, i * i, 0));
    }
    const CString linesPath((dir / "lines.dxf").c_str()), polylinesPath((dir / "polylines.dxf").c_str());
    // What the step function writes for every element, on layer "0" in white.
    const auto steps = [&](const auto& list, auto step) {
        // Builds the expected lines by calling the step function once per element into a separate
        // file. Equality below means the one-call writers add and drop nothing.
        return Written(dir, [&](FILE* f) {
            for (int i = 0; i < list.Count(); ++i)
                step(f, list[i], L"0", kWhite);
        });
    };
    ASSERT_EQ(1, KorDXF::LinesToDXF(lines, linesPath));
    EXPECT_EQ(steps(lines, KorDXF::WriteLine), Entities(kortest::ReadFile(dir / "lines.dxf")));
    ASSERT_EQ(1, KorDXF::PolylinesToDXF(polylines, polylinesPath));
    EXPECT_EQ(steps(polylines, KorDXF::WritePolyline), Entities(kortest::ReadFile(dir / "polylines.dxf")));

    KorDXF::SetError(L"");
    // /dev/full opens, but every write to it fails with no space left, so this failure comes from
    // writing and not from opening.
    EXPECT_EQ(0, KorDXF::LinesToDXF(lines, L"/dev/full"));
    EXPECT_EQ(CString(L"Unable to write to DXF file"), KorDXF::GetError());
    KorDXF::SetError(L"");
    EXPECT_EQ(0, KorDXF::PolylinesToDXF(polylines, L"/dev/full"));
    EXPECT_EQ(CString(L"Unable to write to DXF file"), KorDXF::GetError());
}

TEST(KorDXFWrite, PolyfaceMesh)
{
    kortest::ScratchDir dir;
    ON_Mesh mesh = TriangleAndQuad();
    mesh.m_C.Append(ON_Color(0, 0, 255)); // one colour for the whole mesh: blue, ACI 5
    const auto lines = Written(dir, [&](FILE* f) { KorDXF::WriteMesh(f, mesh, L"M", kWhite); });
    // Flag 70 of 64 marks a polyface mesh. 71 is the vertex count, 5, and 72 is the face count, 2.
    const std::vector<std::string> head = {"  0",    "POLYLINE", "  8", "M",      " 62", "5",     " 66",
                                           "     1", " 10",      "0.0", " 20",    "0.0", " 30",   "0.0",
                                           " 70",    "    64",   " 71", "     5", " 72", "     2"};
    ASSERT_GT(lines.size(), head.size());
    EXPECT_EQ(head, std::vector<std::string>(lines.begin(), lines.begin() + long(head.size())));
    // Five vertex records and two face records. 192 is the flag on each of the 5 vertex records,
    // and 128 the flag on each face record.
    EXPECT_EQ(7, Count(lines, "VERTEX"));
    EXPECT_EQ(5, Count(lines, "   192"));
    EXPECT_EQ(8, Count(lines, "5")); // the colour of every record but SEQEND
    // Face records list 1-based vertex numbers: triangle 0 1 2 becomes 1 2 3, and quad 1 2 3 4
    // becomes 2 3 4 5.
    const std::vector<std::string>
        faces = {"  0", "VERTEX", "  8", "M",      " 62", "5",      " 10", "0.0",
                 " 20", "0.0",    " 30", "0.0",    " 70", "   128", " 71", "     1",
                 " 72", "     2", " 73", "     3", // the triangle ends after its third number
                 "  0", "VERTEX", "  8", "M",      " 62", "5",      " 10", "0.0",
                 " 20", "0.0",    " 30", "0.0",    " 70", "   128", " 71", "     2",
                 " 72", "     3", " 73", "     4", " 74", "     5", //
                 "  0", "SEQEND", "  8", "0"};
    EXPECT_EQ(faces, std::vector<std::string>(lines.end() - long(faces.size()), lines.end()));

    // As faces: a triangle's fourth corner repeats its third.
    const auto asFaces = Written(dir, [&](FILE* f) { KorDXF::WriteMeshAs3DFaces(f, mesh, L"M", kWhite); });
    EXPECT_EQ(2, Count(asFaces, "3DFACE"));
    EXPECT_EQ((std::vector<std::string>{" 12", "2.000000", " 22", "0.000000", " 32", "0.000000", " 13",
                                        "2.000000", " 23", "0.000000", " 33", "0.000000"}),
              std::vector<std::string>(asFaces.begin() + 18, asFaces.begin() + 30));
}

TEST(KorDXFWrite, PolyfaceLimitAndMissingVertices)
{
    kortest::ScratchDir dir;
    // 32766 vertices still fit a polyface. At 32767 the mesh is written as 3DFACEs instead, one
    // for its single triangle.
    for (const int vertices : {32766, 32767}) {
        ON_Mesh mesh;
        for (int i = 0; i < vertices; ++i)
            mesh.SetVertex(i, ON_3dPoint(i, 0, 0));
        mesh.SetTriangle(0, 0, 1, 2);
        const auto lines = Written(dir, [&](FILE* f) { KorDXF::WriteMesh(f, mesh, L"0", kWhite); });
        EXPECT_EQ(vertices < 32767 ? 1 : 0, Count(lines, "POLYLINE")) << vertices;
        EXPECT_EQ(vertices < 32767 ? 0 : 1, Count(lines, "3DFACE")) << vertices;
    }
    // Faces naming a vertex the mesh does not have are left out, and the
    // face count says how many follow.
    ON_Mesh mesh = TriangleAndQuad();
    // A five-vertex mesh has no vertex 5, and -1 is no index at all, so both new faces are left
    // out.
    mesh.SetTriangle(2, 0, 1, 5);
    mesh.SetQuad(3, -1, 0, 1, 2);
    const auto lines = Written(dir, [&](FILE* f) { KorDXF::WriteMesh(f, mesh, L"0", kWhite); });
    EXPECT_EQ(" 72", lines[18]);
    EXPECT_EQ("     2", lines[19]);
    EXPECT_EQ(7, Count(lines, "VERTEX"));
    const auto asFaces = Written(dir, [&](FILE* f) { KorDXF::WriteMeshAs3DFaces(f, mesh, L"0", kWhite); });
    EXPECT_EQ(2, Count(asFaces, "3DFACE"));
}

TEST(KorDXFWrite, ArcsAndCirclesInTheObjectCoordinateSystem)
{
    kortest::ScratchDir dir;
    // A quarter arc of radius 2 in the world XY plane: centre at the origin, angles 0 to 90
    // degrees, extrusion (0, 0, 1).
    const ON_Arc quarter(ON_Plane(), 2.0, ON_PI / 2);
    ON_Plane below;
    // For normal (0, 0, -1), the DXF arbitrary axis rule makes the object x axis -x. The centre
    // (1, 2, 3) is therefore written as (-1, 2, -3), with extrusion (0, 0, -1).
    below.CreateFromNormal(ON_3dPoint(1, 2, 3), ON_3dVector(0, 0, -1));
    const ON_Circle circle(below, 1.5);
    // An arc in the plane x = 5 facing +x: its object x axis is (0, 1, 0),
    // so an arc starting at +y from its centre starts at angle 0.
    ON_Plane side(ON_3dPoint(5, 1, 1), ON_3dVector(0, 1, 0), ON_3dVector(0, 0, 1));
    // For normal (1, 0, 0) the object axes are x = (0, 1, 0) and y = (0, 0, 1). The centre (5, 1,
    // 1) is written as (1, 1, 5), its distance along the normal last.
    const ON_Arc sideArc(side, 1.0, ON_PI);
    const auto lines = Written(dir, [&](FILE* f) {
        KorDXF::WriteArc(f, quarter, L"0", kWhite);
        KorDXF::WriteCircle(f, circle, L"0", kWhite);
        KorDXF::WriteArc(f, sideArc, L"0", kWhite);
    });
    EXPECT_EQ((std::vector<std::string>{
                  "  0",       "ARC",        "  8", "0",         " 62", "7",        " 10", "0.000000",
                  " 20",       "0.000000",   " 30", "0.000000",  " 40", "2.000000", " 50", "0.000000",
                  " 51",       "90.000000",  "210", "0.000000",  "220", "0.000000", "230", "1.000000", // arc
                  "  0",       "CIRCLE",     "  8", "0",         " 62", "7",        " 10", "-1.000000",
                  " 20",       "2.000000",   " 30", "-3.000000", " 40", "1.500000", "210", "0.000000",
                  "220",       "0.000000",   "230",
                  "-1.000000", // circle
                  "  0",       "ARC",        "  8", "0",         " 62", "7",        " 10", "1.000000",
                  " 20",       "1.000000",   " 30", "5.000000",  " 40", "1.000000", " 50", "0.000000",
                  " 51",       "180.000000", "210", "1.000000",  "220", "0.000000", "230", "0.000000"}),
              lines);
}

TEST(KorDXFWrite, NurbsCurvesByShape)
{
    kortest::ScratchDir dir;
    ON_ClassArray<ON_NurbsCurve> curves;
    // A line, a full circle and a quarter arc are each recognised by shape. The order-2 curve
    // through three corners becomes a POLYLINE with three vertices, and the cubic writes nothing.
    ON_LineCurve(ON_3dPoint(0, 0, 0), ON_3dPoint(3, 4, 0)).GetNurbForm(curves.AppendNew());
    ON_ArcCurve(ON_Circle(ON_3dPoint(1, 1, 0), 2.0)).GetNurbForm(curves.AppendNew());
    ON_ArcCurve(ON_Arc(ON_Plane(), 1.0, ON_PI / 2)).GetNurbForm(curves.AppendNew());
    const ON_3dPoint corners[] = {ON_3dPoint(0, 0, 0), ON_3dPoint(1, 0, 0), ON_3dPoint(1, 1, 0)};
    curves.AppendNew().CreateClampedUniformNurbs(3, 2, 3, corners);
    const ON_3dPoint wave[] = {ON_3dPoint(0, 0, 0), ON_3dPoint(1, 2, 0), ON_3dPoint(2, -1, 0),
                               ON_3dPoint(3, 0, 0)};
    curves.AppendNew().CreateClampedUniformNurbs(3, 4, 4, wave); // a cubic: none of the shapes
    const auto path = dir / "curves.dxf";
    ASSERT_EQ(1, KorDXF::NurbsCurvesToDXF(curves, CString(path.c_str())));
    const auto lines = Entities(kortest::ReadFile(path));
    std::vector<std::string> names;
    // Group code 0 lines start records, so the line after one is the record name; the loop steps
    // through code and value pairs.
    for (size_t i = 0; i + 1 < lines.size(); i += 2)
        if (lines[i] == "  0")
            names.push_back(lines[i + 1]);
    EXPECT_EQ((std::vector<std::string>{"LINE", "CIRCLE", "ARC", "POLYLINE", "VERTEX", "VERTEX", "VERTEX",
                                        "SEQEND"}),
              names);

    // The cubic alone reports success yet puts nothing out, and a file holding only it has an
    // empty entity section.
    const auto none =
        Written(dir, [&](FILE* f) { EXPECT_EQ(1, KorDXF::WriteNurbsCurve(f, curves[4], L"0", kWhite)); });
    EXPECT_TRUE(none.empty());
    ON_ClassArray<ON_NurbsCurve> cubicOnly;
    cubicOnly.Append(curves[4]);
    ASSERT_EQ(1, KorDXF::NurbsCurvesToDXF(cubicOnly, CString(path.c_str())));
    EXPECT_TRUE(Entities(kortest::ReadFile(path)).empty());
}

TEST(KorDXFWrite, MeshArrays)
{
    kortest::ScratchDir dir;
    const auto path = CString((dir / "m.dxf").c_str());
    ON_ClassArray<ON_Mesh> meshes;
    // An empty array still writes a complete file with an empty entity section.
    ASSERT_EQ(1, KorDXF::MeshToDXF(meshes, path, 0));
    EXPECT_TRUE(Entities(kortest::ReadFile(dir / "m.dxf")).empty());

    meshes.Append(TriangleAndQuad());
    meshes.Append(TriangleAndQuad());
    meshes[1].m_C.Append(ON_Color(255, 0, 0));
    // With asFaces 0 each mesh is one polyface POLYLINE. With 1 each face is a 3DFACE, so 2 meshes
    // of 2 faces give 4.
    for (const int asFaces : {0, 1}) {
        ASSERT_EQ(1, KorDXF::MeshToDXF(meshes, path, asFaces));
        const auto lines = Entities(kortest::ReadFile(dir / "m.dxf"));
        // The red mesh puts "1" on its POLYLINE and its 7 VERTEX records, 8 in all, or on its 2
        // 3DFACEs. Padded values such as the 66 flag never equal "1".
        EXPECT_EQ(asFaces ? 0 : 2, Count(lines, "POLYLINE"));
        EXPECT_EQ(asFaces ? 4 : 0, Count(lines, "3DFACE"));
        EXPECT_EQ(asFaces ? 2 : 8, Count(lines, "1")); // the red mesh keeps its colour
    }
}

TEST(KorDXFWrite, FailuresToWrite)
{
    kortest::ScratchDir dir;
    ON_3dPointArray points;
    points.Append(ON_3dPoint(0, 0, 0));
    // A path in a missing directory cannot be opened, and /dev/full opens but refuses writes; both
    // give the same message.
    for (const CString& path : {CString((dir / "no" / "such.dxf").c_str()), CString(L"/dev/full")}) {
        KorDXF::SetError(L"");
        EXPECT_EQ(0, KorDXF::PointsToDXF(points, path));
        EXPECT_EQ(CString(L"Unable to write to DXF file"), KorDXF::GetError());
    }
    // A later success leaves the text alone.
    EXPECT_EQ(1, KorDXF::PointsToDXF(points, CString((dir / "ok.dxf").c_str())));
    EXPECT_EQ(CString(L"Unable to write to DXF file"), KorDXF::GetError());
}

TEST(KorDXFWrite, ReadByEzdxfAndOgr)
{
    KOR_REQUIRE_SHARED();
    kortest::ScratchDir dir;
    const auto path = dir / "all.dxf";
    FILE* file = fopen(path.c_str(), "w");
    ASSERT_NE(nullptr, file);
    ON_Polyline square;
    for (const ON_3dPoint& p : {ON_3dPoint(0, 0, 0), ON_3dPoint(4, 0, 0), ON_3dPoint(4, 4, 0),
                                ON_3dPoint(0, 4, 0), ON_3dPoint(0, 0, 0)})
        square.Append(p);
    KorDXF::WriteStart(file);
    KorDXF::WritePoint(file, ON_3dPoint(-1, -2, -3), L"Points", 0x00FF00);
    KorDXF::WriteLine(file, ON_Line(ON_3dPoint(0, 0, 0), ON_3dPoint(10, 0, 5)), L"Lines", kWhite);
    KorDXF::WritePolyline(file, square, L"Lines", 0xFF0000);
    KorDXF::WriteCircle(file, ON_Circle(ON_3dPoint(2, 2, 0), 1.0), L"Arcs", kWhite);
    KorDXF::WriteArc(file, ON_Arc(ON_Plane(), 1.0, ON_PI), L"Arcs", kWhite);
    KorDXF::WriteMesh(file, TriangleAndQuad(), L"Meshes", 0x0000FF);
    KorDXF::WriteMeshAs3DFaces(file, TriangleAndQuad(), L"Meshes", 0x0000FF);
    KorDXF::WriteEnd(file);

    // check_dxf.py reads the file with ezdxf and OGR and prints a JSON summary.
    const kortest::CommandResult checked = kortest::RunChecker("check_dxf.py", path, {"--strict"});
    ASSERT_EQ(0, checked.exitCode) << checked.err << checked.out;
    const auto summary = nlohmann::json::parse(checked.out);
    // POLYLINE counts the square and the polyface mesh; 3DFACE counts the triangle and the quad of
    // the mesh written as faces.
    EXPECT_EQ(nlohmann::json(
                  {{"3DFACE", 2}, {"ARC", 1}, {"CIRCLE", 1}, {"LINE", 1}, {"POINT", 1}, {"POLYLINE", 2}}),
              summary["entity_types"]);
    EXPECT_EQ(nlohmann::json({"Arcs", "Lines", "Meshes", "Points"}), summary["layers"]);
    // Colour 1 comes from the 0x0000FF mesh, once as a POLYLINE and twice as 3DFACEs. 3 is the
    // green point, 5 is the square, and 7 covers the line, the circle and the arc.
    EXPECT_EQ(nlohmann::json({{"1", 3}, {"3", 1}, {"5", 1}, {"7", 3}}), summary["colors"]);
    EXPECT_EQ(0, summary["audit"]["errors"].get<int>());
    // The minimum comes from the point (-1, -2, -3). The maximum x and z come from the line's end
    // (10, 0, 5), and y from the square's top at 4.
    EXPECT_EQ(nlohmann::json({{-1.0, -2.0, -3.0}, {10.0, 4.0, 5.0}}), summary["bbox"]);
    EXPECT_EQ(8, summary["ogr"]["features"].get<int>()) << checked.out;
}

// Arbitrary meshes and curves (missing vertices, NaN and infinite
// coordinates, empty ones) still give a file that ezdxf reads whole.
TEST(KorDXFWrite, ArbitraryInputStaysReadable)
{
    KOR_REQUIRE_SHARED();
    kortest::ScratchDir dir;
    // A fixed seed makes every run draw the same sequence.
    std::mt19937 random(20261212);
    const auto number = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    const auto coordinate = [&]() {
        // One draw in 13 each is NaN, negative infinity or 1e300; the rest are uniform between
        // -100 and 100.
        switch (number(0, 12)) {
        case 0:
            return std::numeric_limits<double>::quiet_NaN();
        case 1:
            return -std::numeric_limits<double>::infinity();
        case 2:
            return 1e300;
        default:
            return std::uniform_real_distribution<double>(-100, 100)(random);
        }
    };
    const auto point = [&]() { return ON_3dPoint(coordinate(), coordinate(), coordinate()); };
    // Four rounds of twelve random items, each round written to the same file and checked.
    for (int round = 0; round < 4; ++round) {
        const auto path = dir / "random.dxf";
        FILE* file = fopen(path.c_str(), "w");
        ASSERT_NE(nullptr, file);
        KorDXF::WriteStart(file);
        for (int item = 0; item < 12; ++item) {
            // Colours range up to 0x7FFFFFFF, so the byte above the RGB bytes varies too.
            const unsigned long color = unsigned(number(0, 0x7FFFFFFF));
            ON_Mesh mesh;
            const int vertices = number(0, 12);
            for (int i = 0; i < vertices; ++i)
                mesh.SetVertex(i, point());
            for (int i = number(0, 10); i > 0; --i) {
                ON_MeshFace face;
                for (int& vi : face.vi)
                    vi = number(-2, vertices + 1);
                // Half of the faces repeat the third index as the fourth, the form of a triangle.
                if (number(0, 1))
                    face.vi[3] = face.vi[2];
                mesh.m_F.Append(face);
            }
            for (int i = number(0, 2); i > 0; --i)
                mesh.m_C.Append(ON_Color(number(0, 255), number(0, 255), number(0, 255)));
            ON_Polyline polyline;
            for (int i = number(0, 6); i > 0; --i)
                polyline.Append(point());
            ON_NurbsCurve curve;
            const int cvs = number(0, 5);
            std::vector<ON_3dPoint> cv;
            for (int i = 0; i < cvs; ++i)
                cv.push_back(point());
            // With no control points the curve stays empty; otherwise its order is drawn from 1 to
            // the control point count.
            if (cvs > 0)
                curve.CreateClampedUniformNurbs(3, number(1, cvs), cvs, cv.data());
            switch (number(0, 6)) {
            case 0:
                KorDXF::WriteMesh(file, mesh, L"m", color);
                break;
            case 1:
                KorDXF::WriteMeshAs3DFaces(file, mesh, L"m", color);
                break;
            case 2:
                KorDXF::WritePolyline(file, polyline, L"p", color);
                break;
            case 3:
                KorDXF::WriteNurbsCurve(file, curve, L"n", color);
                break;
            case 4:
                // Arcs get a random plane from two points, and a radius and angle from
                // coordinate(), so these may be NaN, infinite or huge.
                KorDXF::WriteArc(
                    file,
                    ON_Arc(ON_Circle(ON_Plane(point(), point() - ON_3dPoint(0, 0, 0)), coordinate()),
                           coordinate()),
                    L"a", color);
                break;
            case 5:
                KorDXF::WriteLine(file, ON_Line(point(), point()), L"l", color);
                break;
            default:
                KorDXF::WritePoint(file, point(), L"p", color);
                break;
            }
        }
        KorDXF::WriteEnd(file);
        int entities = 0;
        const auto lines = Entities(kortest::ReadFile(path));
        // Counts records started by group 0, leaving out VERTEX and SEQEND, which belong to a
        // POLYLINE; the checker's entity count must agree.
        for (size_t i = 0; i + 1 < lines.size(); i += 2)
            entities += lines[i] == "  0" && lines[i + 1] != "VERTEX" && lines[i + 1] != "SEQEND";
        const kortest::CommandResult checked = kortest::RunChecker("check_dxf.py", path);
        ASSERT_EQ(0, checked.exitCode) << checked.err << kortest::ReadFile(path);
        EXPECT_EQ(entities, nlohmann::json::parse(checked.out)["entities"].get<int>()) << checked.out;
    }
}
