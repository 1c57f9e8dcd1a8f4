// The list forms of the entity-making calls make, in list order, exactly the
// drawing their single forms make element by element; the point and line
// setters give an entity the geometry that the readers give back.
#include <functional>
#include <string>

#include "HostTest.h"

#include "DxfDrawingWriter.h"
#include "KorAcadGeometry.h"

namespace {

// Gives the list test a way to run two sets of calls, each from the same fresh drawing, and
// compare the results as text.
class KorAcadGeometryListTest : public HostTest
{
  protected:
    // The working drawing, as the host writes it, after make ran on a fresh one.
    static std::string DrawingAfter(const std::function<void()>& make)
    {
        // Resetting first means each run starts from the same empty drawing, so any difference
        // between the two texts comes from the calls that were made.
        arxtest::ResetHost();
        make();
        // The drawing is written out as DXF text, so two drawings compare as plain strings and the
        // checks below can search the text for entity type names.
        return DxfDrawingWriter::writeText(*acdbHostApplicationServices()->workingDatabase());
    }
};

// A one-quad mesh at height z. Vertices 0 to 3 run counter-clockwise round the unit square seen
// from above, and face 0 uses them in that order. Quad(0) and Quad(2) differ only in z.
ON_Mesh Quad(double z)
{
    ON_Mesh mesh;
    mesh.SetVertex(0, ON_3dPoint(0, 0, z));
    mesh.SetVertex(1, ON_3dPoint(1, 0, z));
    mesh.SetVertex(2, ON_3dPoint(1, 1, z));
    mesh.SetVertex(3, ON_3dPoint(0, 1, z));
    mesh.SetQuad(0, 0, 1, 2, 3);
    return mesh;
}

TEST_F(KorAcadGeometryListTest, ListsMakeWhatTheirElementsMakeOneByOne)
{
    // Every kind has two elements, so the list forms must handle more than one element and keep
    // their order.
    ON_3dPointArray points;
    points.Append(ON_3dPoint(1, 2, 3));
    points.Append(ON_3dPoint(-4, 5, 0.5));
    ON_ClassArray<ON_Line> lines;
    lines.Append(ON_Line(ON_3dPoint(0, 0, 0), ON_3dPoint(1, 2, 3)));
    lines.Append(ON_Line(ON_3dPoint(5, 5, 5), ON_3dPoint(-1, 0, 2)));
    ON_ClassArray<ON_Circle> circles;
    circles.Append(ON_Circle(ON_3dPoint(1, 1, 0), 2.0));
    circles.Append(ON_Circle(ON_Plane(ON_3dPoint(0, 0, 3), ON_3dVector(0, 1, 1)), 0.5));
    ON_ClassArray<ON_Arc> arcs;
    arcs.Append(ON_Arc(ON_Circle(ON_3dPoint(0, 0, 0), 3.0), ON_Interval(0.25, 2.0)));
    arcs.Append(ON_Arc(ON_Circle(ON_3dPoint(2, 0, 1), 1.0), ON_Interval(1.0, 5.5)));
    ON_ClassArray<ON_Polyline> polylines;
    // Polylines of 2 and 4 points at (i, i*i, 1); the second one is (0,0,1), (1,1,1), (2,4,1),
    // (3,9,1).
    for (int count : {2, 4}) {
        ON_Polyline& polyline = polylines.AppendNew();
        for (int i = 0; i < count; ++i)
            polyline.Append(ON_3dPoint(i, i * i, 1));
    }
    ON_ClassArray<ON_NurbsCurve> curves;
    // The curves are the NURBS forms of the two lines above.
    for (const ON_Line& line : {lines[0], lines[1]}) {
        ON_NurbsCurve& curve = curves.AppendNew();
        ON_LineCurve(line).GetNurbForm(curve);
    }
    ON_ClassArray<ON_Mesh> meshes;
    meshes.Append(Quad(0));
    meshes.Append(Quad(2));
    // One default-constructed colour is shared by every call in both runs, so the colour cannot
    // make the two drawings differ.
    const AcCmColor color;

    // Each list call is expected to return 1; the layer names P, L, C and so on match the ones
    // used in the run below.
    const std::string lists = DrawingAfter([&] {
        EXPECT_EQ(1, KorAcadGeometry::CreatePoints(points, L"P", color));
        EXPECT_EQ(1, KorAcadGeometry::CreateLines(lines, L"L", color));
        EXPECT_EQ(1, KorAcadGeometry::CreateCircles(circles, L"C", color));
        EXPECT_EQ(1, KorAcadGeometry::CreateArcs(arcs, L"A", color));
        EXPECT_EQ(1, KorAcadGeometry::CreatePolylines(polylines, L"Y", color));
        EXPECT_EQ(1, KorAcadGeometry::CreateCurves(curves, L"N", color));
        EXPECT_EQ(1, KorAcadGeometry::MeshesToFaces(meshes, L"F", color));
        EXPECT_EQ(1, KorAcadGeometry::MeshesToLines(meshes, L"E", color));
        EXPECT_EQ(1, KorAcadGeometry::MeshesToPoints(meshes, L"V", color));
        EXPECT_EQ(1, KorAcadGeometry::MeshesToPolyFaceMeshes(meshes, 0, L"M", color));
    });
    // The same elements, one call each, in the same order of kinds as the list run, because the
    // two texts are compared whole.
    const std::string elements = DrawingAfter([&] {
        for (int i = 0; i < points.Count(); ++i)
            KorAcadGeometry::CreatePoint(points[i], L"P", color);
        for (int i = 0; i < lines.Count(); ++i)
            KorAcadGeometry::CreateLine(lines[i], L"L", color);
        for (int i = 0; i < circles.Count(); ++i)
            KorAcadGeometry::CreateCircle(circles[i], L"C", color);
        for (int i = 0; i < arcs.Count(); ++i)
            KorAcadGeometry::CreateArc(arcs[i], L"A", color);
        for (int i = 0; i < polylines.Count(); ++i)
            KorAcadGeometry::CreatePolyline(polylines[i], L"Y", color);
        for (int i = 0; i < curves.Count(); ++i)
            KorAcadGeometry::CreateCurve(curves[i], L"N", color);
        for (int i = 0; i < meshes.Count(); ++i)
            KorAcadGeometry::MeshToFaces(meshes[i], L"F", color);
        for (int i = 0; i < meshes.Count(); ++i)
            KorAcadGeometry::MeshToLines(meshes[i], L"E", color);
        for (int i = 0; i < meshes.Count(); ++i)
            KorAcadGeometry::MeshToPoints(meshes[i], L"V", color);
        for (int i = 0; i < meshes.Count(); ++i)
            KorAcadGeometry::MeshToPolyFaceMesh(meshes[i], 0, L"M", color);
    });
    // Equal texts mean the list forms added the same entities, in the same order, as far as the
    // DXF text shows them.
    EXPECT_EQ(elements, lists);
    // Each type name is searched with a newline on both sides, so it matches only a whole line:
    // "\nLINE\n" does not match inside "POLYLINE". This check also catches two runs that both made
    // nothing, which would still pass the equality above.
    for (const char* kind : {"POINT", "LINE", "CIRCLE", "ARC", "POLYLINE", "3DFACE"})
        EXPECT_NE(lists.find(std::string("\n") + kind + "\n"), std::string::npos) << kind;
}

TEST_F(KorAcadGeometryListTest, PointAndLineSettersGiveTheGeometryBack)
{
    // A z of 1e6 checks that a large coordinate comes back exactly, since the points are compared
    // with ==.
    const ON_3dPoint p(1.5, -2, 1e6), q(-3, 0.25, 7);
    EXPECT_TRUE(KorAcadGeometry::Point3dTo3dPoint(AcGePoint3d(p.x, p.y, p.z)) == p);

    AcDbPoint point;
    // The setters write into entities on the stack that are never added to a drawing; each call
    // returns 1 on success.
    ASSERT_EQ(1, KorAcadGeometry::PointToAcadPoint(ON_Point(p), &point));
    ON_Point readPoint;
    ASSERT_EQ(1, KorAcadGeometry::AcadPointToPoint(&point, readPoint));
    EXPECT_TRUE(readPoint.point == p);

    AcDbLine line;
    ASSERT_EQ(1, KorAcadGeometry::LineToAcadLine(ON_Line(p, q), &line));
    ON_LineCurve readLine;
    // The line comes back as an ON_LineCurve, whose m_line must hold p and q in the order they
    // were given.
    ASSERT_EQ(1, KorAcadGeometry::AcadLineToLineCurve(&line, readLine));
    EXPECT_TRUE(readLine.m_line.from == p);
    EXPECT_TRUE(readLine.m_line.to == q);
}

} // namespace
