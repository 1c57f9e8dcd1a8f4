// One-call 3DM conversions: what each writer puts into a file, what each
// reader takes out of one, and how both meet open read and write processes.
#include "Kor3DMFixture.h"

namespace kor3dm_test {

// A mesh of a class of its own, derived from ON_Mesh.
class DerivedMesh : public ON_Mesh
{
    // Gives the class a run-time class record of its own, so files store it under the name
    // DerivedMesh rather than ON_Mesh.
    ON_OBJECT_DECLARE(DerivedMesh);

  public:
    DerivedMesh() = default;
    explicit DerivedMesh(const ON_Mesh& mesh) : ON_Mesh(mesh) {}
};
// Ties the class record to its base ON_Mesh and to a fixed class id.
ON_OBJECT_IMPLEMENT(DerivedMesh, ON_Mesh, "3F0B6D52-8E1A-4C7B-9A55-2E41D0C7B913")

} // namespace kor3dm_test

namespace {

using kor3dm_test::DerivedMesh;

using Kor3DMConvert = Kor3DMTest;

// A clamped uniform curve whose control points zig-zag between y = 0 and y = 1; order 2 makes it
// degree 1, a polyline through its points.
ON_NurbsCurve Nurbs(int order, int points)
{
    std::vector<ON_3dPoint> cvs;
    for (int i = 0; i < points; ++i)
        cvs.emplace_back(i, i % 2, 0);
    ON_NurbsCurve curve;
    curve.CreateClampedUniformNurbs(3, order, points, cvs.data());
    return curve;
}

// A file of every kind ObjectsTo3DM writes, plus a degree-1 NURBS curve of
// four points.
struct Mixed
{
    ON_3dPointArray points;
    ON_ClassArray<ON_Line> lines;
    ON_ClassArray<ON_Polyline> polylines;
    ON_ClassArray<ON_Circle> circles;
    ON_ClassArray<ON_Arc> arcs;
    ON_ClassArray<ON_NurbsCurve> curves;
    ON_ClassArray<ON_Mesh> meshes;
    ON_ClassArray<ON_TextEntity2> texts;

    // One object of each kind plus a cubic and a degree-1 NURBS curve: 9 objects, of which the
    // line, polyline, circle, arc and two NURBS curves make 6 curves.
    Mixed()
    {
        points.Append(ON_3dPoint(1, 2, 3));
        lines.Append(ON_Line(ON_3dPoint(0, 0, 0), ON_3dPoint(5, 0, 0)));
        ON_Polyline polyline;
        for (int i = 0; i < 3; ++i)
            polyline.Append(ON_3dPoint(i, 2 * i, 0));
        polylines.Append(polyline);
        circles.Append(ON_Circle(ON_3dPoint(0, 0, 0), 2));
        arcs.Append(ON_Arc(ON_Circle(ON_3dPoint(9, 0, 0), 1), ON_PI / 2));
        curves.Append(Nurbs(4, 5));
        curves.Append(Nurbs(2, 4));
        meshes.Append(Kor3DMTest::Triangle(0));
        texts.Append(ON_TextEntity2());
    }
    // Writes every array in one call, with version 4 unless given.
    int Write(const CString& path, int version = 4)
    {
        return Kor3DM::ObjectsTo3DM(points, lines, polylines, circles, arcs, curves, meshes, texts, path,
                                    version);
    }
};

TEST_F(Kor3DMConvert, ObjectsInTheirOrder)
{
    Mixed mixed;
    ASSERT_EQ(1, mixed.Write(Path("mixed.3dm")));
    // The circle and the arc both come back as ON_ArcCurve, in the order of ObjectsTo3DM's
    // arguments.
    const std::vector<CString> expected = {L"ON_Point",      L"ON_LineCurve", L"ON_PolylineCurve",
                                           L"ON_ArcCurve",   L"ON_ArcCurve",  L"ON_NurbsCurve",
                                           L"ON_NurbsCurve", L"ON_Mesh",      L"ON_TextEntity2"};
    EXPECT_EQ(expected, ClassNames(Path("mixed.3dm")));
    KOR_REQUIRE_SHARED();
    const nlohmann::json summary = Check(Path("mixed.3dm"));
    EXPECT_EQ(9, summary["objects"]);
    EXPECT_EQ(1, summary["objects_by_type"]["Mesh"]);
    EXPECT_EQ(6, summary["objects_by_type"]["Curve"]);
}

TEST_F(Kor3DMConvert, MeshWriters)
{
    struct Case
    {
        const char* name;
        int meshes;
        int combine;
        int result;
        int objects;
        int vertices; // of the first object
    };
    // combine 1 writes all meshes as one object, 6 vertices for two triangles; combine 0 writes
    // one object per mesh; an empty array still gives a file that reads back with no objects.
    const Case cases[] = {
        {"one mesh, combine", 1, 1, 1, 1, 3},
        {"one mesh, no combine", 1, 0, 1, 1, 3},
        {"two meshes merged", 2, 1, 1, 1, 6},
        {"two meshes apart", 2, 0, 1, 2, 3},
        {"no mesh: a file without objects", 0, 0, 1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ON_ClassArray<ON_Mesh> meshes;
        for (int i = 0; i < c.meshes; ++i)
            meshes.Append(Triangle(2.0 * i));
        ASSERT_EQ(c.result, Kor3DM::MeshTo3DM(meshes, Path("meshes.3dm"), c.combine, 4));
        ON_ClassArray<ON_Mesh> read;
        ASSERT_EQ(1, Kor3DM::_3DMToMesh(Path("meshes.3dm"), read));
        ASSERT_EQ(c.objects, read.Count());
        if (c.objects > 0) {
            EXPECT_EQ(c.vertices, read[0].VertexCount());
        }
    }
    // The overload for a single mesh takes the version as its third argument, and the header keeps
    // version 3.
    ASSERT_EQ(1, Kor3DM::MeshTo3DM(Triangle(0), Path("one.3dm"), 3));
    EXPECT_EQ(3, HeaderVersion(Path("one.3dm")));
    KOR_REQUIRE_SHARED();
    EXPECT_EQ(3, Check(Path("one.3dm"))["mesh"]["vertices"]);
}

TEST_F(Kor3DMConvert, PointWriters)
{
    ON_3dPointArray points;
    // The last argument picks the form: 1 writes one point cloud, even when there are no points,
    // and 2 writes one point object per point.
    EXPECT_EQ(1, Kor3DM::PointsTo3DM(points, Path("empty.3dm"), 4, 1));
    EXPECT_EQ(std::vector<CString>{L"ON_PointCloud"}, ClassNames(Path("empty.3dm")));
    for (int i = 0; i < 3; ++i)
        points.Append(ON_3dPoint(i, 0, 0));
    EXPECT_EQ(1, Kor3DM::PointsTo3DM(points, Path("cloud.3dm"), 4, 1));
    EXPECT_EQ(std::vector<CString>{L"ON_PointCloud"}, ClassNames(Path("cloud.3dm")));
    EXPECT_EQ(1, Kor3DM::PointsTo3DM(points, Path("points.3dm"), 4, 2));
    EXPECT_EQ(std::vector<CString>(3, L"ON_Point"), ClassNames(Path("points.3dm")));
    KOR_REQUIRE_SHARED();
    Check(Path("empty.3dm"));
    EXPECT_EQ(3, Check(Path("points.3dm"))["objects_by_type"]["Point"]);
}

TEST_F(Kor3DMConvert, LineAndPolylineWriters)
{
    ON_ClassArray<ON_Line> lines;
    lines.Append(ON_Line(ON_3dPoint(0, 0, 0), ON_3dPoint(4, 0, 0)));
    lines.Append(ON_Line(ON_3dPoint(0, 0, 0), ON_3dPoint(0, 3, 0)));
    ASSERT_EQ(1, Kor3DM::LinesTo3DM(lines, Path("lines.3dm"), 4));
    ON_3dmProperties properties;
    ASSERT_EQ(1, Kor3DM::ReadStart(Path("lines.3dm"), properties));
    ASSERT_EQ(2, Kor3DM::ReadGetObjectTableSize());
    // Index 1 is the second line, the one from (0, 0, 0) to (0, 3, 0).
    const ON_LineCurve line = Kor3DM::ReadGetLineCurve(1);
    EXPECT_EQ(3.0, line.m_line.to.y);
    // The default constructor's domain, not one from the line's length.
    EXPECT_EQ(0.0, line.Domain()[0]);
    EXPECT_EQ(1.0, line.Domain()[1]);
    Kor3DM::ReadEnd();

    Mixed mixed;
    ASSERT_EQ(1, Kor3DM::PolylinesTo3DM(mixed.polylines, Path("polylines.3dm"), 4));
    ASSERT_EQ(1, Kor3DM::ReadStart(Path("polylines.3dm"), properties));
    EXPECT_EQ(3, Kor3DM::ReadGetPolylineCurve(0).PointCount());
    Kor3DM::ReadEnd();

    // A line of no length, which openNURBS refuses, is left out and the rest is written.
    lines.Insert(1, ON_Line(ON_3dPoint(1, 1, 1), ON_3dPoint(1, 1, 1)));
    ASSERT_EQ(1, Kor3DM::LinesTo3DM(lines, Path("dot.3dm"), 4));
    ASSERT_EQ(1, Kor3DM::ReadStart(Path("dot.3dm"), properties));
    // Three lines are given and two objects written, and the second object is still the line to
    // (0, 3, 0).
    EXPECT_EQ(2, Kor3DM::ReadGetObjectTableSize());
    EXPECT_EQ(3.0, Kor3DM::ReadGetLineCurve(1).m_line.to.y);
    Kor3DM::ReadEnd();
    KOR_REQUIRE_SHARED();
    EXPECT_EQ(2, Check(Path("dot.3dm"))["objects_by_type"]["Curve"]);
}

TEST_F(Kor3DMConvert, VersionsWritten)
{
    const ON_LineCurve line(ON_3dPoint(0, 0, 0), ON_3dPoint(1, 1, 1));
    // Versions 2 and 3 are kept, while 0, 4 and 5 all give a version 4 header.
    for (int version : {0, 2, 3, 4, 5}) {
        SCOPED_TRACE(version);
        ASSERT_EQ(1, Kor3DM::GeometryTo3DM(&line, Path("v.3dm"), version));
        EXPECT_EQ(version == 2 || version == 3 ? version : 4, HeaderVersion(Path("v.3dm")));
    }
    // Version 2 files know no line curves: the line is a NURBS curve there.
    ASSERT_EQ(1, Kor3DM::GeometryTo3DM(&line, Path("v2.3dm"), 2));
    EXPECT_EQ(std::vector<CString>{L"ON_NurbsCurve"}, ClassNames(Path("v2.3dm")));
    KOR_REQUIRE_SHARED();
    EXPECT_EQ(2, Check(Path("v2.3dm"))["archive_version"]);
}

TEST_F(Kor3DMConvert, WritersRefuseAnOpenWriteProcess)
{
    ASSERT_EQ(1, Kor3DM::WriteStart());
    const ON_Point point(ON_3dPoint(1, 2, 3));
    // The point stays in the open write process and reaches the file only at WriteEnd.
    Kor3DM::WriteObject(&point, nullptr);
    ON_ClassArray<ON_Line> lines;
    lines.Append(ON_Line(ON_3dPoint(0, 0, 0), ON_3dPoint(1, 0, 0)));
    // Both one-call writers fail while a write process is open, and no file is created.
    EXPECT_EQ(0, Kor3DM::LinesTo3DM(lines, Path("inner.3dm"), 4));
    EXPECT_EQ(CString(L"A 3DM write process is already active"), Kor3DM::GetError());
    EXPECT_EQ(0, Kor3DM::MeshTo3DM(Triangle(0), Path("inner.3dm"), 4));
    EXPECT_FALSE(std::filesystem::exists(m_dir / "inner.3dm"));
    // Only the point written before the refused calls reaches the outer file.
    ASSERT_EQ(1, Kor3DM::WriteEnd(Path("outer.3dm"), 4, nullptr));
    EXPECT_EQ(std::vector<CString>{L"ON_Point"}, ClassNames(Path("outer.3dm")));
}

TEST_F(Kor3DMConvert, PointReaderAppends)
{
    ASSERT_EQ(1, Kor3DM::WriteStart());
    ON_PointCloud cloud;
    for (int i = 0; i < 10; ++i)
        cloud.m_P.Append(ON_3dPoint(i, 1, 0));
    const ON_Point first(ON_3dPoint(7, 7, 7)), second(ON_3dPoint(8, 8, 8));
    Kor3DM::WriteObject(&first, nullptr);
    Kor3DM::WriteObject(&cloud, nullptr);
    Kor3DM::WriteObject(&second, nullptr);
    ASSERT_EQ(1, Kor3DM::WriteEnd(Path("points.3dm"), 4, nullptr));

    ON_3dPointArray points;
    // Flag 0 takes clouds as well: the point at 7, the ten cloud points at 0..9, then the point at
    // 8, in file order.
    ASSERT_EQ(1, Kor3DM::_3DMToPoints(Path("points.3dm"), points, 0));
    ASSERT_EQ(12, points.Count());
    EXPECT_EQ(7.0, points[0].x);
    EXPECT_EQ(9.0, points[10].x);
    EXPECT_EQ(8.0, points[11].x);
    // Flag 1 adds only the two point objects to the 12 already held, giving 14.
    ASSERT_EQ(1, Kor3DM::_3DMToPoints(Path("points.3dm"), points, 1));
    EXPECT_EQ(14, points.Count());
}

TEST_F(Kor3DMConvert, CurveReaders)
{
    Mixed mixed;
    ASSERT_EQ(1, mixed.Write(Path("mixed.3dm")));

    ON_ClassArray<ON_Line> lines;
    ASSERT_EQ(1, Kor3DM::_3DMToLines(Path("mixed.3dm"), lines));
    // Two reads of a file holding one line give two lines, so the reader adds to the array.
    ASSERT_EQ(1, Kor3DM::_3DMToLines(Path("mixed.3dm"), lines));
    ASSERT_EQ(2, lines.Count());
    EXPECT_EQ(5.0, lines[1].to.x);

    // The polyline curve and the degree-1 NURBS curve; the cubic is passed over.
    ON_ClassArray<ON_Polyline> polylines;
    // The empty polyline stays at index 0; the file's polylines follow it.
    polylines.Append(ON_Polyline());
    ASSERT_EQ(1, Kor3DM::_3DMToPolylines(Path("mixed.3dm"), polylines));
    ASSERT_EQ(3, polylines.Count());
    EXPECT_EQ(3, polylines[1].Count());
    // The degree-1 NURBS curve comes back as a polyline of its 4 points.
    EXPECT_EQ(4, polylines[2].Count());

    // Line, polyline, circle, arc and both NURBS curves, replacing the array.
    ON_ClassArray<ON_NurbsCurve> curves;
    curves.Append(Nurbs(3, 3));
    ASSERT_EQ(1, Kor3DM::_3DMToCurves(Path("mixed.3dm"), curves));
    // The curve held before is gone: six curves, the circle at index 2 as a rational curve of 9
    // control points and the cubic at index 4 with order 4.
    ASSERT_EQ(6, curves.Count());
    EXPECT_EQ(9, curves[2].CVCount()); // the full circle
    EXPECT_EQ(4, curves[4].Order());

    ON_3dPointArray points;
    ON_ClassArray<ON_Brep> breps;
    ON_ClassArray<ON_Mesh> meshes;
    points.Append(ON_3dPoint(0, 0, 0));
    // Each array is replaced: the point held before gives way to the file's one point, and the
    // text entity lands in none of them.
    ASSERT_EQ(1, Kor3DM::_3DMToObjects(Path("mixed.3dm"), points, curves, breps, meshes));
    EXPECT_EQ(1, points.Count());
    EXPECT_EQ(6, curves.Count());
    EXPECT_EQ(0, breps.Count());
    EXPECT_EQ(1, meshes.Count());
}

// What the readers take from files written by an independent program.
TEST_F(Kor3DMConvert, ReadersOnIndependentFiles)
{
    KOR_REQUIRE_SHARED();
    struct Case
    {
        int version;
        int points;    // _3DMToObjects: point objects only
        int allPoints; // _3DMToPoints with clouds
        int curves;
    };
    // Version 2 keeps the cloud as single points.
    for (const Case c : {Case{2, 4, 4, 4}, Case{3, 1, 4, 4}, Case{4, 1, 4, 4}}) {
        SCOPED_TRACE(c.version);
        ON_3dPointArray points;
        ON_ClassArray<ON_NurbsCurve> curves;
        ON_ClassArray<ON_Brep> breps;
        ON_ClassArray<ON_Mesh> meshes;
        ASSERT_EQ(1, Kor3DM::_3DMToObjects(Sample(c.version), points, curves, breps, meshes));
        EXPECT_EQ(c.points, points.Count());
        EXPECT_EQ(c.curves, curves.Count());
        EXPECT_EQ(2, breps.Count());
        ASSERT_EQ(1, meshes.Count());
        EXPECT_EQ(5, meshes[0].VertexCount());
        // Cleared first, since _3DMToPoints adds to what the array holds.
        points.Destroy();
        ASSERT_EQ(1, Kor3DM::_3DMToPoints(Sample(c.version), points, 0));
        EXPECT_EQ(c.allPoints, points.Count());
        // curves still holds what _3DMToObjects read, yet the count stays c.curves, so
        // _3DMToCurves replaces its content.
        ASSERT_EQ(1, Kor3DM::_3DMToCurves(Sample(c.version), curves));
        EXPECT_EQ(c.curves, curves.Count());
    }
}

TEST_F(Kor3DMConvert, SingleMeshReader)
{
    ON_ClassArray<ON_Mesh> three;
    for (int i = 0; i < 3; ++i)
        three.Append(Triangle(2.0 * i));
    // combine 0 keeps three separate mesh objects in the file.
    ASSERT_EQ(1, Kor3DM::MeshTo3DM(three, Path("three.3dm"), 0, 4));
    ASSERT_EQ(1, Kor3DM::MeshTo3DM(Triangle(5), Path("one.3dm"), 4));
    const ON_Point point(ON_3dPoint(1, 1, 1));
    ASSERT_EQ(1, Kor3DM::GeometryTo3DM(&point, Path("none.3dm"), 4));

    ON_Mesh mesh = Triangle(-10);
    // The three meshes are merged into the one mesh after the 3 vertices it held: 3 + 3 × 3 = 12
    // vertices and 1 + 3 = 4 faces.
    ASSERT_EQ(1, Kor3DM::_3DMToMesh(Path("three.3dm"), mesh));
    EXPECT_EQ(12, mesh.VertexCount()); // appended to what it held
    EXPECT_EQ(4, mesh.FaceCount());
    ASSERT_EQ(1, Kor3DM::_3DMToMesh(Path("one.3dm"), mesh));
    EXPECT_EQ(3, mesh.VertexCount()); // replaced
    EXPECT_EQ(5.0, mesh.m_V[0].x);
    // A file without a mesh leaves the mesh as it was and still returns 1.
    ASSERT_EQ(1, Kor3DM::_3DMToMesh(Path("none.3dm"), mesh));
    EXPECT_EQ(3, mesh.VertexCount());
}

// The readers that pick by class name pass over a derived class;
// _3DMToMesh takes everything that is a mesh.
TEST_F(Kor3DMConvert, DerivedClasses)
{
    const DerivedMesh derived(Triangle(0));
    ASSERT_EQ(1, Kor3DM::GeometryTo3DM(&derived, Path("derived.3dm"), 4));
    EXPECT_EQ(std::vector<CString>{L"DerivedMesh"}, ClassNames(Path("derived.3dm")));
    ON_3dPointArray points;
    ON_ClassArray<ON_NurbsCurve> curves;
    ON_ClassArray<ON_Brep> breps;
    ON_ClassArray<ON_Mesh> meshes;
    // Both readers succeed, but only _3DMToMesh takes the derived mesh.
    ASSERT_EQ(1, Kor3DM::_3DMToObjects(Path("derived.3dm"), points, curves, breps, meshes));
    EXPECT_EQ(0, meshes.Count());
    ASSERT_EQ(1, Kor3DM::_3DMToMesh(Path("derived.3dm"), meshes));
    ASSERT_EQ(1, meshes.Count());
    EXPECT_EQ(3, meshes[0].VertexCount());
}

TEST_F(Kor3DMConvert, ReadersMeetAnOpenReadProcess)
{
    ASSERT_EQ(1, Kor3DM::MeshTo3DM(Triangle(0), Path("one.3dm"), 4));
    ON_3dmProperties properties;
    ASSERT_EQ(1, Kor3DM::ReadStart(Path("one.3dm"), properties));
    // Set beforehand to show that the refused calls leave the error text alone and report through
    // the messages Boxes() collects.
    Kor3DM::SetError(L"before");
    ON_3dPointArray points;
    points.Append(ON_3dPoint(1, 1, 1));
    ON_ClassArray<ON_NurbsCurve> curves;
    EXPECT_EQ(0, Kor3DM::_3DMToPoints(Path("one.3dm"), points, 0));
    EXPECT_EQ(0, Kor3DM::_3DMToCurves(Path("one.3dm"), curves));
    EXPECT_EQ(0, Kor3DM::Get3DMProperties(Path("one.3dm"), properties));
    // One message for each of the three refused calls.
    EXPECT_EQ(std::vector<CString>(3, L"Kor3DM::ReadStart(): A read is already active"), Boxes());
    EXPECT_EQ(CString(L"before"), Kor3DM::GetError());
    EXPECT_EQ(1, points.Count());
    // The read model of the open process is untouched; _3DMToMesh has its own.
    EXPECT_EQ(1, Kor3DM::ReadGetObjectTableSize());
    ON_ClassArray<ON_Mesh> meshes;
    EXPECT_EQ(1, Kor3DM::_3DMToMesh(Path("one.3dm"), meshes));
    EXPECT_EQ(1, meshes.Count());
}

TEST_F(Kor3DMConvert, FilesThatCannotBeRead)
{
    ASSERT_EQ(1, Kor3DM::MeshTo3DM(Triangle(0), Path("good.3dm"), 4));
    // A copy of a good file cut to its first 100 bytes, which cannot be read through.
    kortest::WriteFile(m_dir / "cut.3dm", kortest::ReadFile(m_dir / "good.3dm").substr(0, 100));
    for (const char* bad : {"missing.3dm", "cut.3dm", ""}) { // "": the folder itself
        SCOPED_TRACE(bad);
        ON_ClassArray<ON_Line> lines;
        lines.Append(ON_Line());
        EXPECT_EQ(0, Kor3DM::_3DMToLines(Path(bad), lines));
        EXPECT_EQ(CString(L"Unable to read file"), Kor3DM::GetError());
        EXPECT_EQ(1, lines.Count());
        ON_3dmProperties properties;
        EXPECT_EQ(0, Kor3DM::Get3DMProperties(Path(bad), properties));
        ON_Mesh mesh = Triangle(0);
        EXPECT_EQ(0, Kor3DM::_3DMToMesh(Path(bad), mesh));
        EXPECT_EQ(CString(L"Unable to read 3DM file"), Kor3DM::GetError());
        EXPECT_EQ(3, mesh.VertexCount());
        // Nothing stays open.
        ON_ClassArray<ON_Mesh> meshes;
        ON_3dPointArray points;
        ON_ClassArray<ON_NurbsCurve> curves;
        ON_ClassArray<ON_Brep> breps;
        // A successful read after each failure shows that the failed calls left no read process
        // open.
        EXPECT_EQ(1, Kor3DM::_3DMToObjects(Path("good.3dm"), points, curves, breps, meshes));
        EXPECT_EQ(1, meshes.Count());
    }
    // The failed file reads set the error text but raise no messages.
    EXPECT_TRUE(Boxes().empty());
}

} // namespace
