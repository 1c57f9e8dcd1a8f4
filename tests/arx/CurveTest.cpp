/*
 * Checks the curve interface of lines, circles, arcs, and 2D and 3D polylines: parameter ranges,
 * lengths, end points, closure, points and distances at a parameter, and refusal of parameters
 * outside the range. The helper builders return polylines owned by shared_ptr and kept out of any
 * database; one test instead opens a polyline from model space. Expected values come from simple
 * figures, such as a 3-4-5 right triangle and a half circle of radius 5, so each can be checked by
 * hand.
 */
#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

#include "HostTest.h"

#include "arx.h"

namespace {

using CurveTest = HostTest;

constexpr double kPi = std::numbers::pi;

// A 3D polyline through (0,0,0), (3,0,0) and (3,4,0), in no database.
std::shared_ptr<AcDb3dPolyline> Corner(bool closed)
{
    auto polyline = std::make_shared<AcDb3dPolyline>();
    for (const AcGePoint3d& p : {AcGePoint3d(0, 0, 0), AcGePoint3d(3, 0, 0), AcGePoint3d(3, 4, 0)})
        EXPECT_EQ(polyline->appendVertex(new AcDb3dPolylineVertex(p)), Acad::eOk);
    if (closed)
        polyline->makeClosed();
    return polyline;
}

// A 2D polyline from (0,0) to (10,0) by a half circle (bulge 1), then
// straight to (10,5), at elevation 2.
std::shared_ptr<AcDb2dPolyline> HalfCircle()
{
    auto polyline = std::make_shared<AcDb2dPolyline>();
    // The elevation gives every point z = 2, though the vertices are given z = 0.
    polyline->setElevation(2.0);
    // Bulge 1 makes the first segment a half circle over the 10-unit chord: radius 5, length 5π.
    EXPECT_EQ(polyline->appendVertex(new AcDb2dVertex(AcGePoint3d(0, 0, 0), 1.0)), Acad::eOk);
    EXPECT_EQ(polyline->appendVertex(new AcDb2dVertex(AcGePoint3d(10, 0, 0))), Acad::eOk);
    EXPECT_EQ(polyline->appendVertex(new AcDb2dVertex(AcGePoint3d(10, 5, 0))), Acad::eOk);
    return polyline;
}

TEST_F(CurveTest, ParametersOfLinesCirclesArcsAndPolylines)
{
    struct Case
    {
        const char* what;
        std::shared_ptr<AcDbCurve> curve;
        double start, end, length;
        AcGePoint3d startPoint, endPoint;
        bool closed;
    };
    const AcGeVector3d z = AcGeVector3d::kZAxis;
    // The line's parameter is its distance, 0 to 5 along the 3-4 diagonal; the radius-2 circle
    // about (1,0) starts at (3,0) with length 4π; the arc from π/2 to 0 has its end raised to 2π,
    // giving length 1.5π; polyline parameters count vertices, so the lengths are 3 + 4 = 7, or 12
    // with the closing 5.
    const Case cases[] = {
        {"line",
         std::make_shared<AcDbLine>(AcGePoint3d(1, 1, 0), AcGePoint3d(4, 5, 0)),
         0,
         5,
         5,
         {1, 1, 0},
         {4, 5, 0},
         false},
        {"circle",
         std::make_shared<AcDbCircle>(AcGePoint3d(1, 0, 0), z, 2.0),
         0,
         2 * kPi,
         4 * kPi,
         {3, 0, 0},
         {3, 0, 0},
         true},
        {"arc",
         std::make_shared<AcDbArc>(AcGePoint3d(0, 0, 0), z, 1.0, kPi / 2, 0.0),
         kPi / 2,
         2 * kPi,
         1.5 * kPi,
         {0, 1, 0},
         {1, 0, 0},
         false},
        // The arbitrary axis rule: for the normal -Z the plane's x axis is -X.
        {"flipped arc",
         std::make_shared<AcDbArc>(AcGePoint3d(0, 0, 0), -z, 1.0, 0.0, kPi / 2),
         0,
         kPi / 2,
         kPi / 2,
         {-1, 0, 0},
         {0, 1, 0},
         false},
        {"3D polyline", Corner(false), 0, 2, 7, {0, 0, 0}, {3, 4, 0}, false},
        {"closed 3D polyline", Corner(true), 0, 3, 12, {0, 0, 0}, {0, 0, 0}, true},
        {"2D polyline with a bulge", HalfCircle(), 0, 2, 5 * kPi + 5, {0, 0, 2}, {10, 5, 2}, false},
    };
    for (const Case& c : cases) {
        double start = -1, end = -1, length = -1;
        AcGePoint3d first, last;
        ASSERT_EQ(c.curve->getStartParam(start), Acad::eOk);
        ASSERT_EQ(c.curve->getEndParam(end), Acad::eOk);
        // The distance at the end parameter is the curve's whole length.
        ASSERT_EQ(c.curve->getDistAtParam(end, length), Acad::eOk);
        ASSERT_EQ(c.curve->getStartPoint(first), Acad::eOk);
        ASSERT_EQ(c.curve->getEndPoint(last), Acad::eOk);
        EXPECT_NEAR(start, c.start, 1e-12) << c.what;
        EXPECT_NEAR(end, c.end, 1e-12) << c.what;
        EXPECT_NEAR(length, c.length, 1e-12) << c.what;
        EXPECT_TRUE(first.isEqualTo(c.startPoint)) << c.what;
        EXPECT_TRUE(last.isEqualTo(c.endPoint)) << c.what;
        EXPECT_EQ(c.curve->isClosed() != 0, c.closed) << c.what;

        // Outside the parameter range nothing is given out.
        AcGePoint3d untouched(7, 7, 7);
        double dist = 7;
        // The parameters end + 1, start - 1 and NaN are each rejected, and the outputs keep their
        // sentinel 7s.
        EXPECT_EQ(c.curve->getPointAtParam(end + 1, untouched), Acad::eInvalidInput) << c.what;
        EXPECT_EQ(c.curve->getDistAtParam(start - 1, dist), Acad::eInvalidInput) << c.what;
        EXPECT_EQ(c.curve->getPointAtParam(std::nan(""), untouched), Acad::eInvalidInput) << c.what;
        EXPECT_TRUE(untouched.isEqualTo(AcGePoint3d(7, 7, 7)));
        EXPECT_EQ(dist, 7);
    }
}

TEST_F(CurveTest, PolylinePointsAndDistancesInTheDrawing)
{
    auto* polyline = new AcDb3dPolyline;
    for (const AcGePoint3d& p : {AcGePoint3d(0, 0, 0), AcGePoint3d(3, 0, 0), AcGePoint3d(3, 4, 0)})
        ASSERT_EQ(polyline->appendVertex(new AcDb3dPolylineVertex(p)), Acad::eOk);
    const AcDbObjectId id = arxtest::AddToModelSpace(polyline);
    AcDb3dPolyline* opened = nullptr;
    ASSERT_EQ(acdbOpenObject(opened, id, AcDb::kForRead), Acad::eOk);
    AcGePoint3d point;
    double dist = 0;
    // Parameter 1.5 is halfway along the second segment from (3,0) to (3,4): point (3,2), distance
    // 3 + 2 = 5.
    EXPECT_EQ(opened->getPointAtParam(1.5, point), Acad::eOk);
    EXPECT_TRUE(point.isEqualTo(AcGePoint3d(3, 2, 0)));
    EXPECT_EQ(opened->getDistAtParam(1.5, dist), Acad::eOk);
    EXPECT_DOUBLE_EQ(dist, 5.0);
    opened->close();
}

TEST_F(CurveTest, BulgedSegmentsAreArcs)
{
    // A positive bulge turns counter-clockwise: from (0,0) to (10,0) below the chord.
    const std::shared_ptr<AcDb2dPolyline> polyline = HalfCircle();
    // The arc's center is (5,0): parameter 0.5 is its midpoint (5,-5), 0.25 lies 45° past the
    // start at angle 180°, and 1.5 is halfway up the straight segment.
    const std::pair<double, AcGePoint3d> cases[] = {
        {0.5, {5, -5, 2}}, {0.25, {5 - 5 / std::sqrt(2.0), -5 / std::sqrt(2.0), 2}}, {1.5, {10, 2.5, 2}}};
    for (const auto& [param, expected] : cases) {
        AcGePoint3d point;
        double dist = 0;
        ASSERT_EQ(polyline->getPointAtParam(param, point), Acad::eOk);
        EXPECT_LT(point.distanceTo(expected), 1e-12) << param;
        ASSERT_EQ(polyline->getDistAtParam(param, dist), Acad::eOk);
        // The arc counts 5π per unit of parameter up to 1, and the straight segment 5 per unit
        // after it; at 1.5 that is 5π + 2.5.
        EXPECT_NEAR(dist, std::min(param, 1.0) * 5 * kPi + std::max(param - 1, 0.0) * 5, 1e-12) << param;
    }
}

TEST_F(CurveTest, CurveClassesReportTheirOwnNames)
{
    AcDbLine line;
    AcDbArc arc;
    // isA reports the runtime class name, and isKindOf recognizes AcDbCurve as a base.
    EXPECT_STREQ(line.isA()->name(), L"AcDbLine");
    EXPECT_TRUE(line.isKindOf(AcDbCurve::desc()));
    EXPECT_TRUE(AcDbCurve::cast(&arc));
    AcDbFace face;
    // A face is not a curve, so the cast gives null.
    EXPECT_FALSE(AcDbCurve::cast(&face));
}

} // namespace
