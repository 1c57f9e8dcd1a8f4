// The drawing entities that geometry conversions read: ellipses, lightweight
// polylines with bulges, 2D polylines, splines, 2D solids, block references,
// and what regions, solids, multilines and hatches explode into.
#include <cmath>
#include <memory>
#include <numbers>

#include "HostTest.h"

#include "arx.h"

namespace {

using DrawingEntityTest = HostTest;

constexpr double kPi = std::numbers::pi;

// Deletes the pieces of an explosion when the test is done with them.
struct Pieces
{
    // Filled by an explode call. The destructor deletes each entry as an AcDbEntity, so only
    // entities may be put in.
    AcDbVoidPtrArray items;
    ~Pieces()
    {
        for (void* p : items)
            delete static_cast<AcDbEntity*>(p);
    }
    AcDbEntity* operator[](int i) const { return static_cast<AcDbEntity*>(items[i]); }
    // Counts the pieces whose class name matches exactly, for example L"AcDbLine".
    int count(const ACHAR* name) const
    {
        int n = 0;
        for (void* p : items)
            n += std::wcscmp(static_cast<AcDbEntity*>(p)->isA()->name(), name) == 0;
        return n;
    }
};

TEST_F(DrawingEntityTest, EllipseAnglesParametersAndPoints)
{
    // Radii 2 and 1 in the XY plane; the arc from 0 to 90 degrees.
    AcDbEllipse arc(AcGePoint3d(1, 1, 0), AcGeVector3d::kZAxis, AcGeVector3d(2, 0, 0), 0.5, 0.0, kPi / 2);
    // The arc covers a quarter turn, so it is not closed.
    EXPECT_FALSE(arc.isClosed());
    // The minor axis is the major axis (2,0,0) turned a quarter turn about the normal and scaled
    // by the ratio 0.5, which gives (0,1,0).
    ExpectPoint(AcGePoint3d::kOrigin + arc.minorAxis(), 0, 1, 0);
    AcGePoint3d p;
    ASSERT_EQ(arc.getEndPoint(p), Acad::eOk);
    // At parameter pi/2 the point is the centre (1,1) plus the minor axis (0,1), which is (1,2,0).
    ExpectPoint(p, 1, 2, 0);
    double length = 0;
    ASSERT_EQ(arc.getDistAtParam(kPi / 2, length), Acad::eOk);
    EXPECT_NEAR(length, 2.4221120551369184, 1e-9); // a quarter of the ellipse's perimeter

    // The point at angle 45 degrees lies on the ray at 45 degrees.
    const double t = arc.paramAtAngle(kPi / 4);
    // With radii a = 2 and b = 1 the point at parameter t is (a cos t, b sin t). It lies on the
    // 45-degree ray where b sin t = a cos t, so tan t = a / b = 2 and t = atan2(2, 1).
    EXPECT_NEAR(t, std::atan2(2.0, 1.0), 1e-15);
    EXPECT_NEAR(arc.angleAtParam(t), kPi / 4, 1e-15);
    ASSERT_EQ(arc.getPointAtParam(t, p), Acad::eOk);
    // On the 45-degree ray the point moves equally in x and y from the centre (1,1).
    EXPECT_NEAR(p.x - 1, p.y - 1, 1e-12);

    // A full turn of angle is a full turn of parameter, and the whole ellipse is closed.
    EXPECT_NEAR(arc.paramAtAngle(2 * kPi), 2 * kPi, 1e-15);
    // Major axis (0,3,0) with ratio 1.0 is a circle of radius 3. Without start and end parameters
    // the ellipse runs the full turn.
    AcDbEllipse whole(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, AcGeVector3d(0, 3, 0), 1.0);
    EXPECT_TRUE(whole.isClosed());
    EXPECT_NEAR(whole.endParam() - whole.startParam(), 2 * kPi, 1e-15);

    // An arc through angle 0 ends above its start.
    AcDbEllipse wrap(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, AcGeVector3d(1, 0, 0), 0.5, 1.5 * kPi,
                     0.5 * kPi);
    // Start 1.5 pi and end 0.5 pi: the sweep runs forward across 0, so end minus start is pi and
    // not -pi.
    EXPECT_NEAR(wrap.endParam() - wrap.startParam(), kPi, 1e-12);

    // The ratio 0, the ratio 1.5 above 1, and NaN are each refused; the ratio 1.0 was accepted
    // above.
    for (double ratio : {0.0, 1.5, std::nan("")})
        EXPECT_EQ(whole.set(AcGePoint3d(), AcGeVector3d::kZAxis, AcGeVector3d(1, 0, 0), ratio),
                  Acad::eInvalidInput);
    // A major axis along the normal does not lie in the ellipse's plane, so it is refused.
    EXPECT_EQ(whole.set(AcGePoint3d(), AcGeVector3d::kZAxis, AcGeVector3d(0, 0, 1), 0.5),
              Acad::eInvalidInput);
    // The refused set calls left the whole ellipse's major axis (0,3,0) as it was.
    EXPECT_NEAR(whole.majorAxis().y, 3.0, 0.0);
}

TEST_F(DrawingEntityTest, LightweightPolylineSegmentsFollowTheBulges)
{
    // A unit square with a half circle bulging out on its right side and a
    // clockwise quarter arc on its top, lifted to elevation 2.
    AcDbPolyline polyline;
    // A bulge is the tangent of a quarter of the arc's included angle, so tan(pi/8) gives a
    // quarter circle and 1.0 a half circle.
    const double quarter = std::tan(kPi / 8);
    ASSERT_EQ(polyline.addVertexAt(0, AcGePoint2d(0, 0)), Acad::eOk);
    // A vertex's bulge shapes the segment that starts at it, here the right side from (1,0) to
    // (1,1).
    ASSERT_EQ(polyline.addVertexAt(1, AcGePoint2d(1, 0), 1.0), Acad::eOk);
    ASSERT_EQ(polyline.addVertexAt(2, AcGePoint2d(1, 1), -quarter), Acad::eOk);
    ASSERT_EQ(polyline.addVertexAt(3, AcGePoint2d(0, 1)), Acad::eOk);
    // Index 9 is past the four vertices. Index 4 is in range, but its NaN coordinate is refused.
    EXPECT_EQ(polyline.addVertexAt(9, AcGePoint2d(0, 1)), Acad::eInvalidIndex);
    EXPECT_EQ(polyline.addVertexAt(4, AcGePoint2d(std::nan(""), 1)), Acad::eInvalidInput);
    polyline.setElevation(2.0);

    EXPECT_EQ(polyline.segType(0), AcDbPolyline::kLine);
    EXPECT_EQ(polyline.segType(1), AcDbPolyline::kArc);
    EXPECT_EQ(polyline.segType(2), AcDbPolyline::kArc);
    EXPECT_EQ(polyline.segType(3), AcDbPolyline::kEmpty); // open: no segment starts at the last vertex
    polyline.setClosed(true);
    // Closing adds a segment from the last vertex back to the first; index 4 is past that segment.
    EXPECT_EQ(polyline.segType(3), AcDbPolyline::kLine);
    EXPECT_EQ(polyline.segType(4), AcDbPolyline::kEmpty);

    AcGeCircArc3d arc;
    ASSERT_EQ(polyline.getArcSegAt(1, arc), Acad::eOk);
    // The half circle from (1,0) to (1,1) has its centre at the chord's middle and radius half the
    // chord's length 1, at elevation 2.
    ExpectPoint(arc.center(), 1, 0.5, 2);
    EXPECT_NEAR(arc.radius(), 0.5, 1e-12);
    ExpectPoint(arc.startPoint(), 1, 0, 2);
    ExpectPoint(arc.endPoint(), 1, 1, 2);
    ExpectPoint(arc.evalPoint(kPi / 2), 1.5, 0.5, 2, "bulges outwards");
    ASSERT_EQ(polyline.getArcSegAt(2, arc), Acad::eOk);
    ExpectPoint(AcGePoint3d::kOrigin + arc.normal(), 0, 0, -1, "clockwise arc");
    ExpectPoint(arc.startPoint(), 1, 1, 2);
    ExpectPoint(arc.endPoint(), 0, 1, 2);
    EXPECT_NEAR(arc.endAng(), kPi / 2, 1e-12);
    // The quarter arc from (1,1) to (0,1) has chord 1 and radius sqrt(0.5), so its centre sits 0.5
    // off the chord at (0.5,1.5).
    ExpectPoint(arc.center(), 0.5, 1.5, 2);
    // Asking for the other kind of segment gives eInvalidInput.
    EXPECT_EQ(polyline.getArcSegAt(0, arc), Acad::eInvalidInput);
    AcGeLineSeg3d line;
    // Segment 3 is the closing line from (0,1) back to (0,0).
    ASSERT_EQ(polyline.getLineSegAt(3, line), Acad::eOk);
    ExpectPoint(line.endPoint(), 0, 0, 2);
    EXPECT_EQ(polyline.getLineSegAt(1, line), Acad::eInvalidInput);

    double end = 0, length = 0;
    ASSERT_EQ(polyline.getEndParam(end), Acad::eOk);
    // The parameter advances by 1 per vertex, so a closed polyline with four vertices ends at 4.
    EXPECT_EQ(end, 4.0);
    ASSERT_EQ(polyline.getDistAtParam(end, length), Acad::eOk);
    EXPECT_NEAR(length, 1 + kPi / 2 + kPi * std::sqrt(0.5) / 2 + 1, 1e-12);

    // Vertices are in the plane of the normal: for -Z the x axis turns to -X.
    polyline.setNormal(AcGeVector3d(0, 0, -1));
    AcGePoint3d p;
    ASSERT_EQ(polyline.getPointAt(1, p), Acad::eOk);
    // Under normal -Z the vertex (1,0) maps to x = -1, and elevation 2 along -Z gives z = -2.
    ExpectPoint(p, -1, 0, -2);
    // getPointAt takes a vertex index, and 4 is past the last of the four vertices.
    EXPECT_EQ(polyline.getPointAt(4, p), Acad::eInvalidIndex);
}

TEST_F(DrawingEntityTest, TwoDimensionalPolylineLiesAtItsElevation)
{
    auto* polyline = new AcDb2dPolyline;
    // The vertices' own z values 9, -1 and 0 are ignored; the points below lie at the elevation 5.
    polyline->setElevation(5.0);
    for (const AcGePoint3d& p : {AcGePoint3d(0, 0, 9), AcGePoint3d(3, 0, -1), AcGePoint3d(3, 4, 0)})
        ASSERT_EQ(polyline->appendVertex(new AcDb2dVertex(p)), Acad::eOk);
    polyline->makeClosed();
    const AcDbObjectId id = arxtest::AddToModelSpace(polyline);
    AcDb2dPolyline* opened = nullptr;
    ASSERT_EQ(acdbOpenObject(opened, id, AcDb::kForRead), Acad::eOk);
    AcGePoint3d p;
    // Parameter 1.5 is halfway along the second segment, from (3,0) to (3,4), which gives (3,2) at
    // elevation 5.
    ASSERT_EQ(opened->getPointAtParam(1.5, p), Acad::eOk);
    ExpectPoint(p, 3, 2, 5);
    double length = 0;
    ASSERT_EQ(opened->getDistAtParam(3.0, length), Acad::eOk);
    // The triangle's sides 3 and 4 plus the closing side 5 add up to 12 at parameter 3.
    EXPECT_DOUBLE_EQ(length, 12.0);
    EXPECT_STREQ(opened->isA()->name(), L"AcDb2dPolyline");
    opened->close();
}

TEST_F(DrawingEntityTest, SplineKeepsItsNurbsDataAndEvaluatesRationally)
{
    // A quarter of the unit circle as a rational quadratic curve.
    AcGePoint3dArray points;
    for (const AcGePoint3d& p : {AcGePoint3d(1, 0, 0), AcGePoint3d(1, 1, 0), AcGePoint3d(0, 1, 0)})
        points.append(p);
    AcGeDoubleArray knots, weights;
    for (double k : {0.0, 0.0, 0.0, 1.0, 1.0, 1.0})
        knots.append(k);
    // The middle weight sqrt(0.5), the cosine of half the 90-degree turn, makes the quadratic an
    // exact circular arc.
    for (double w : {1.0, std::sqrt(0.5), 1.0})
        weights.append(w);
    AcDbSpline spline(2, true, false, false, points, knots, weights);
    ASSERT_FALSE(spline.isNull());
    for (double t : {0.0, 0.3, 0.5, 0.9, 1.0}) {
        AcGePoint3d p;
        ASSERT_EQ(spline.getPointAtParam(t, p), Acad::eOk);
        // Every evaluated point lies at distance 1 from the origin, which holds only because the
        // weights are applied.
        EXPECT_NEAR(p.asVector().length(), 1.0, 1e-14) << t;
    }
    int degree = 0;
    Adesk::Boolean rational = false, closed = true, periodic = true;
    AcGePoint3dArray outPoints;
    AcGeDoubleArray outKnots, outWeights;
    double tol1 = 1, tol2 = 1;
    ASSERT_EQ(
        spline.getNurbsData(degree, rational, closed, periodic, outPoints, outKnots, outWeights, tol1, tol2),
        Acad::eOk);
    EXPECT_EQ(degree, 2);
    EXPECT_TRUE(rational);
    // closed and periodic were set true beforehand, so this checks that getNurbsData wrote them.
    EXPECT_FALSE(closed || periodic);
    EXPECT_EQ(outPoints.length(), 3);
    EXPECT_EQ(outKnots.length(), 6);
    // The weight comes back exactly as it was given.
    EXPECT_EQ(outWeights[1], std::sqrt(0.5));

    // Data that makes no curve gives a null spline.
    AcGeDoubleArray shortKnots;
    for (double k : {0.0, 0.0, 1.0, 1.0, 1.0})
        shortKnots.append(k);
    AcGeDoubleArray flat;
    for (int i = 0; i < 6; ++i)
        flat.append(0.0);
    AcGeDoubleArray badWeights;
    for (double w : {1.0, -1.0, 1.0})
        badWeights.append(w);
    // Five knots for three points of degree 2 are one short of points + degree + 1 = 6.
    EXPECT_TRUE(AcDbSpline(2, false, false, false, points, shortKnots, weights).isNull());
    // All-zero knots give no parameter span.
    EXPECT_TRUE(AcDbSpline(2, false, false, false, points, flat, weights).isNull());
    // A negative weight is refused.
    EXPECT_TRUE(AcDbSpline(2, true, false, false, points, knots, badWeights).isNull());
    // Degree 3 cannot be built on three control points.
    EXPECT_TRUE(AcDbSpline(3, false, false, false, points, knots, weights).isNull());
    // A default spline has no curve data, so getNurbsData fails with eNullObjectPointer.
    EXPECT_EQ(AcDbSpline().getNurbsData(degree, rational, closed, periodic, outPoints, outKnots, outWeights,
                                        tol1, tol2),
              Acad::eNullObjectPointer);
}

TEST_F(DrawingEntityTest, BlockTransformMovesScalesTurnsAndTilts)
{
    AcDbBlockTable* blocks = nullptr;
    ASSERT_EQ(acdbHostApplicationServices()->workingDatabase()->getSymbolTable(blocks, AcDb::kForWrite),
              Acad::eOk);
    auto* record = new AcDbBlockTableRecord;
    record->setName(L"B");
    // The block's origin (1,0,0) is the point that lands on the insertion point.
    record->setOrigin(AcGePoint3d(1, 0, 0));
    AcDbObjectId block;
    ASSERT_EQ(blocks->add(block, record), Acad::eOk);
    record->close();
    blocks->close();

    AcDbBlockReference insert(AcGePoint3d(10, 20, 30), block);
    insert.setScaleFactors(AcGeScale3d(2, 3, 4));
    insert.setRotation(kPi / 2);
    // The block's point (2, 1, 1) is (1, 1, 1) from its origin, (2, 3, 4) scaled, (-3, 2, 4) turned.
    ExpectPoint(insert.blockTransform() * AcGePoint3d(2, 1, 1), 7, 22, 34);
    // Put on a plane whose normal is -Z, x runs along -X.
    insert.setNormal(AcGeVector3d(0, 0, -2));
    // Under normal -Z the turned offset (-3,2,4) becomes (3,2,-4), and adding (10,20,30) gives
    // (13,22,26). Only the normal's direction is used, not its length 2.
    ExpectPoint(insert.blockTransform() * AcGePoint3d(2, 1, 1), 13, 22, 26);
    // A zero scale factor and a zero normal are each refused.
    EXPECT_EQ(insert.setScaleFactors(AcGeScale3d(1, 0, 1)), Acad::eInvalidInput);
    EXPECT_EQ(insert.setNormal(AcGeVector3d()), Acad::eInvalidInput);
}

TEST_F(DrawingEntityTest, SolidsExplodeIntoRegionsAndRegionsIntoTheirOutlines)
{
    // The box has its corner at (1,2,3) and sides of 2, which the vertex check below relies on.
    std::unique_ptr<AcDb3dSolid> box(arxtest::NewSolid("BOX 1,2,3 2,2,2"));
    Pieces faces;
    ASSERT_EQ(box->explode(faces.items), Acad::eOk);
    // Each of the box's six faces comes out as a region.
    ASSERT_EQ(faces.count(L"AcDbRegion"), 6);
    int lines = 0;
    for (void* face : faces.items) {
        Pieces edges;
        ASSERT_EQ(static_cast<AcDbEntity*>(face)->explode(edges.items), Acad::eOk);
        // Each square face gives four lines, so six faces give the 24 checked below.
        lines += edges.count(L"AcDbLine");
        // Each edge ends where the next starts, on the box.
        for (int i = 0; i < edges.items.length(); ++i) {
            const auto* a = AcDbLine::cast(edges[i]);
            const auto* b = AcDbLine::cast(edges[(i + 1) % edges.items.length()]);
            EXPECT_TRUE(a->endPoint().isEqualTo(b->startPoint()));
            for (double v : {a->startPoint().x - 1, a->startPoint().y - 2, a->startPoint().z - 3})
                EXPECT_TRUE(v == 0.0 || v == 2.0);
        }
    }
    EXPECT_EQ(lines, 24);

    // The cylinder has radius 2 and height 5: two end discs come out as regions and the side as a
    // body.
    std::unique_ptr<AcDbBody> cylinder(arxtest::NewBody("CYLINDER 0,0,0 2 5"));
    Pieces pieces;
    ASSERT_EQ(cylinder->explode(pieces.items), Acad::eOk);
    ASSERT_EQ(pieces.count(L"AcDbRegion"), 2);
    ASSERT_EQ(pieces.count(L"AcDbBody"), 1);
    Pieces disc;
    // pieces[1] is taken as the top disc, a circle at z = 5 with radius 2.
    ASSERT_EQ(pieces[1]->explode(disc.items), Acad::eOk);
    const auto* top = AcDbCircle::cast(disc[0]);
    ASSERT_TRUE(top);
    ExpectPoint(top->center(), 0, 0, 5);
    EXPECT_EQ(top->radius(), 2.0);
    Pieces none;
    EXPECT_EQ(pieces[2]->explode(none.items), Acad::eCannotExplodeEntity); // the side face
    EXPECT_EQ(AcDbRegion().explode(none.items), Acad::eCannotExplodeEntity);
    EXPECT_EQ(AcDbLine().explode(none.items), Acad::eCannotExplodeEntity);
    // None of the refused explodes added anything to the array.
    EXPECT_EQ(none.items.length(), 0);
}

TEST_F(DrawingEntityTest, HatchExplodesIntoPatternLinesOrFillTriangles)
{
    // A 4 x 2 rectangle hatched with the lines x - y = k at 45 degrees.
    AcDbHatch hatch;
    ASSERT_EQ(hatch.appendLoop(AcDbHatch::kExternal | AcDbHatch::kPolyline,
                               {AcGePoint2d(0, 0), AcGePoint2d(4, 0), AcGePoint2d(4, 2), AcGePoint2d(0, 2)}),
              Acad::eOk);
    // Two points bound no area, so that loop is refused.
    EXPECT_EQ(hatch.appendLoop(0, {AcGePoint2d(0, 0), AcGePoint2d(1, 1)}), Acad::eInvalidInput);
    // The offset (-0.5,0.5) changes x - y by -1 from one line to the next, so the lines are x - y
    // = k for every integer k.
    hatch.setPatternLines({{kPi / 4, AcGePoint2d(0, 0), AcGePoint2d(-0.5, 0.5), {}}});
    Pieces lines;
    ASSERT_EQ(hatch.explode(lines.items), Acad::eOk);
    // Lines x - y = k for k = -1 .. 3 cross the rectangle (k = -2 and 4 only touch a corner).
    ASSERT_EQ(lines.count(L"AcDbLine"), 5);
    double total = 0;
    for (void* p : lines.items) {
        const auto* line = static_cast<AcDbLine*>(p);
        const AcGeVector3d d = line->endPoint() - line->startPoint();
        EXPECT_NEAR(d.x, d.y, 1e-12);
        total += d.length();
    }
    // Inside the 4 x 2 rectangle, k = -1 and k = 3 each cut sqrt(2), and k = 0, 1 and 2 each cut 2
    // sqrt(2).
    EXPECT_NEAR(total, (1 + 2 + 2 + 2 + 1) * std::sqrt(2.0), 1e-9);

    // Dashes of 0.5 with gaps of 0.25 and a dot: lines, and points for the dots.
    hatch.setPatternLines({{0.0, AcGePoint2d(0, 0.5), AcGePoint2d(0, 1), {0.5, -0.25, 0.0, -0.25}}});
    Pieces dashed;
    ASSERT_EQ(hatch.explode(dashed.items), Acad::eOk);
    EXPECT_EQ(dashed.count(L"AcDbLine"), 8); // 4 per line at y = 0.5 and 1.5
    EXPECT_EQ(dashed.count(L"AcDbPoint"), 8);

    hatch.setSolidFill();
    Pieces fill;
    ASSERT_EQ(hatch.explode(fill.items), Acad::eOk);
    // The rectangle fills with two triangles. The first three corners of each solid make its
    // triangle, and together they cover 4 x 2 = 8.
    ASSERT_EQ(fill.count(L"AcDbSolid"), 2);
    double area = 0;
    for (void* p : fill.items) {
        AcGePoint3d c[3];
        for (Adesk::UInt16 i = 0; i < 3; ++i)
            static_cast<AcDbSolid*>(p)->getPointAt(i, c[i]);
        area += (c[1] - c[0]).crossProduct(c[2] - c[0]).length() / 2;
    }
    EXPECT_NEAR(area, 8.0, 1e-12);

    // Too dense a pattern, or no boundary, is refused.
    hatch.setPatternLines({{0.0, AcGePoint2d(0, 0), AcGePoint2d(0, 1e-9), {}}});
    Pieces refused;
    // Spacing 1e-9 would need about 2e9 lines across the height 2, so the pattern is refused; a
    // hatch with no loop is refused as well.
    EXPECT_EQ(hatch.explode(refused.items), Acad::eInvalidInput);
    EXPECT_EQ(AcDbHatch().explode(refused.items), Acad::eInvalidInput);
    EXPECT_EQ(refused.items.length(), 0);
}

// A solid fill with a hole covers only the area between the loops, and an
// island in the hole is filled again; every piece lies in the filled area.
TEST_F(DrawingEntityTest, SolidFillLeavesHolesOpen)
{
    AcDbHatch hatch;
    const std::vector<std::vector<AcGePoint2d>> loops = {
        {{0, 0}, {20, 0}, {20, 25}, {0, 25}},         // 500
        {{5, 2.5}, {15, 2.5}, {15, 22.5}, {5, 22.5}}, // a hole of 200
        {{8, 10}, {12, 10}, {10, 14}},                // an island of 8 in it
    };
    // Loops are all appended as kDefault, so the hole and the island come from how the loops nest.
    for (const std::vector<AcGePoint2d>& loop : loops)
        ASSERT_EQ(hatch.appendLoop(AcDbHatch::kDefault, loop), Acad::eOk);
    hatch.setSolidFill();
    Pieces fill;
    ASSERT_EQ(hatch.explode(fill.items), Acad::eOk);
    // Every piece is a solid.
    ASSERT_EQ(fill.count(L"AcDbSolid"), fill.items.length());
    double area = 0;
    for (void* p : fill.items) {
        // Each piece's area is found by splitting it along the diagonal from c[0] to c[3] into two
        // triangles.
        AcGePoint3d c[4];
        for (Adesk::UInt16 i = 0; i < 4; ++i)
            static_cast<AcDbSolid*>(p)->getPointAt(i, c[i]);
        // Corners 0, 1, 3, 2 go round the piece.
        area += ((c[1] - c[0]).crossProduct(c[3] - c[0]).length() +
                 (c[3] - c[0]).crossProduct(c[2] - c[0]).length()) /
                2;
        // The centre of the piece's corners decides which region the piece lies in.
        const AcGePoint3d middle((c[0].x + c[1].x + c[2].x + c[3].x) / 4,
                                 (c[0].y + c[1].y + c[2].y + c[3].y) / 4, 0);
        // The hole is the rectangle from x 5 to 15 and y 2.5 to 22.5.
        const bool inHole = middle.x > 5 && middle.x < 15 && middle.y > 2.5 && middle.y < 22.5;
        // The island is the triangle (8,10), (12,10), (10,14); its half-width at height y is 2 -
        // (y - 10) / 2.
        const bool inIsland =
            middle.y > 10 && middle.y < 14 && std::abs(middle.x - 10) < 2 - (middle.y - 10) / 2;
        EXPECT_TRUE(!inHole || inIsland) << middle.x << "," << middle.y;
    }
    // 500 - 200 + 8 = 308.
    EXPECT_NEAR(area, 500 - 200 + 8, 1e-9);
}

TEST_F(DrawingEntityTest, MultilineExplodesIntoElementLines)
{
    // Two elements 0.5 either side of an L-shaped run.
    AcDbMline mline;
    const double m = std::sqrt(2.0);
    // Each vertex gives a miter direction and the elements' offsets along it. At the corner the
    // miter (-1/m, 1/m) is at 45 degrees to the run, so offsets of 0.5 * m keep both elements 0.5
    // from each leg.
    ASSERT_EQ(mline.appendVertex(AcGePoint3d(0, 0, 0), AcGeVector3d(0, 1, 0), {0.5, -0.5}), Acad::eOk);
    ASSERT_EQ(mline.appendVertex(AcGePoint3d(4, 0, 0), AcGeVector3d(-1 / m, 1 / m, 0), {0.5 * m, -0.5 * m}),
              Acad::eOk);
    ASSERT_EQ(mline.appendVertex(AcGePoint3d(4, 3, 0), AcGeVector3d(-1, 0, 0), {0.5, -0.5}), Acad::eOk);
    Pieces pieces;
    ASSERT_EQ(mline.explode(pieces.items), Acad::eOk);
    // Two elements over two segments give four lines.
    ASSERT_EQ(pieces.count(L"AcDbLine"), 4);
    const auto* inner = AcDbLine::cast(pieces[0]);
    ExpectPoint(inner->startPoint(), 0, 0.5, 0);
    // The first element, offset +0.5 along (0,1), ends at the corner's miter point (4,0) + 0.5 * m
    // * (-1/m, 1/m) = (3.5, 0.5).
    ExpectPoint(inner->endPoint(), 3.5, 0.5, 0);

    mline.setClosedMline(true);
    Pieces closed;
    ASSERT_EQ(mline.explode(closed.items), Acad::eOk);
    // Closing adds the segment from the last vertex back to the first, which gives two more lines.
    EXPECT_EQ(closed.count(L"AcDbLine"), 6);
    // A multiline with no vertices is refused.
    EXPECT_EQ(AcDbMline().explode(closed.items), Acad::eInvalidInput);
}

TEST_F(DrawingEntityTest, EntitiesMoveWithMirrorsAndBlocksExplodeOneLevel)
{
    // A mirror in x, scaled by 2 and moved: arcs and references keep their shape.
    AcGeMatrix3d mirror;
    // The matrix maps (x,y,z) to (10 - 2x, 2y, 2z): a mirror in x, a scale of 2 and a move of 10.
    mirror.entry[0][0] = -2;
    mirror.entry[1][1] = 2;
    mirror.entry[2][2] = 2;
    mirror.entry[0][3] = 10;
    AcDbArc arc(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, 1.0, 0.0, kPi / 2);
    ASSERT_EQ(arc.transformBy(mirror), Acad::eOk);
    AcGePoint3d p;
    arc.getStartPoint(p);
    // The start (1,0) maps to (8,0) and the end (0,1) to (10,2).
    ExpectPoint(p, 8, 0, 0);
    arc.getEndPoint(p);
    ExpectPoint(p, 10, 2, 0);
    double start = 0, end = 0;
    arc.getStartParam(start);
    arc.getEndParam(end);
    arc.getPointAtParam((start + end) / 2, p);
    ExpectPoint(p, 10 - std::sqrt(2.0), std::sqrt(2.0), 0, "through the mirrored middle");

    AcDbBlockReference reference(AcGePoint3d(1, 2, 3), AcDbObjectId());
    reference.setRotation(0.3);
    reference.setScaleFactors(AcGeScale3d(1, 2, 3));
    reference.setNormal(AcGeVector3d(0, 1, 1));
    const AcGeMatrix3d before = reference.blockTransform();
    ASSERT_EQ(reference.transformBy(mirror), Acad::eOk);
    const AcGeMatrix3d after = reference.blockTransform();
    // For every sample point, the new block transform gives the same point as the mirror applied
    // after the old transform.
    for (const AcGePoint3d& q : {AcGePoint3d(0, 0, 0), AcGePoint3d(1, 2, 3), AcGePoint3d(-4, 0.5, 2)}) {
        const AcGePoint3d expected = mirror * (before * q);
        ExpectPoint(after * q, expected.x, expected.y, expected.z);
    }
    AcGeMatrix3d uneven;
    uneven.entry[0][0] = 2;
    // The matrix scales x by 2 and leaves y and z unchanged, which a reference cannot take.
    EXPECT_EQ(reference.transformBy(uneven), Acad::eCannotScaleNonUniformly);

    // A block with a circle and a polyline: the polyline cannot be copied, the
    // circle cannot be scaled unevenly; either way nothing is handed out.
    AcDbBlockTable* blocks = nullptr;
    ASSERT_EQ(acdbHostApplicationServices()->workingDatabase()->getSymbolTable(blocks, AcDb::kForWrite),
              Acad::eOk);
    auto* record = new AcDbBlockTableRecord;
    record->setName(L"Parts");
    AcDbObjectId block;
    ASSERT_EQ(blocks->add(block, record), Acad::eOk);
    blocks->close();
    // A circle of radius 1 centred at (1,0,0) is the block's only entity until the polyline is
    // added.
    auto* circle = new AcDbCircle(AcGePoint3d(1, 0, 0), AcGeVector3d::kZAxis, 1);
    ASSERT_EQ(record->appendAcDbEntity(circle), Acad::eOk);
    circle->close();
    AcDbBlockReference parts(AcGePoint3d(0, 0, 0), block);
    parts.setScaleFactors(AcGeScale3d(3, 3, 3));
    Pieces pieces;
    ASSERT_EQ(parts.explode(pieces.items), Acad::eOk);
    ASSERT_EQ(pieces.count(L"AcDbCircle"), 1);
    // Scale 3 turns the radius 1 into 3.
    EXPECT_EQ(AcDbCircle::cast(pieces[0])->radius(), 3.0);
    parts.setScaleFactors(AcGeScale3d(1, 2, 1));
    Pieces refused;
    // Scale (1,2,1) would turn the circle into an ellipse, so the explode is refused.
    EXPECT_EQ(parts.explode(refused.items), Acad::eCannotScaleNonUniformly);
    auto* polyline = new AcDb3dPolyline;
    polyline->appendVertex(new AcDb3dPolylineVertex(AcGePoint3d(0, 0, 0)));
    ASSERT_EQ(record->appendAcDbEntity(polyline), Acad::eOk);
    polyline->close();
    record->close();
    parts.setScaleFactors(AcGeScale3d(1, 1, 1));
    // With the 3D polyline in the block, the explode fails even at scale 1.
    EXPECT_EQ(parts.explode(refused.items), Acad::eCannotExplodeEntity);
    // Neither refused explode left pieces in the array.
    EXPECT_EQ(refused.items.length(), 0);
}

} // namespace
