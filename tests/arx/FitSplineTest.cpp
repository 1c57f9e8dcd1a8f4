// Splines given by fit points: the curve passes through every point and is
// the one ezdxf constructs from the same points and end tangents.
#include <filesystem>
#include <nlohmann/json.hpp>

#include "HostTest.h"
#include "TestSupport.h"

#include "arx.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using FitSplineTest = HostTest;

// Expects three numbers, as the expectation script gives them.
AcGePoint3d ToPoint(const json& p)
{
    return AcGePoint3d(p[0].get<double>(), p[1].get<double>(), p[2].get<double>());
}

// Each fit point lies on the curve at the knot of its chord length.
void ExpectThroughFitPoints(const AcDbSpline& spline, const char* what)
{
    // The spline is read back as raw NURBS data to check its structure and where the fit points
    // land.
    int degree = 0;
    Adesk::Boolean rational = false, closed = false, periodic = false;
    AcGePoint3dArray controlPoints;
    AcGeDoubleArray knots, weights;
    double tol1 = 0, tol2 = 0;
    ASSERT_EQ(
        spline.getNurbsData(degree, rational, closed, periodic, controlPoints, knots, weights, tol1, tol2),
        Acad::eOk);
    ASSERT_EQ(degree, 3) << what;
    // A cubic through n fit points with two end tangents has n + 2 control points, e.g. 5 fit
    // points give 7.
    ASSERT_EQ(controlPoints.length(), spline.numFitPoints() + 2) << what;
    for (int i = 0; i < spline.numFitPoints(); ++i) {
        AcGePoint3d fit, on;
        spline.getFitPointAt(i, fit);
        // The clamped knot vector starts with four equal knots, so interior fit point i sits at
        // knots[i + 3]. For 4 fit points the knots are 0,0,0,0,t1,t2,1,1,1,1, so point 1 lies at
        // t1 and point 2 at t2; the ends lie at 0 and 1.
        const double param = i == 0 ? 0.0 : i + 1 == spline.numFitPoints() ? 1.0 : knots[i + 3];
        ASSERT_EQ(spline.getPointAtParam(param, on), Acad::eOk);
        EXPECT_LT(on.distanceTo(fit), 1e-9) << what << " fit point " << i;
    }
}

TEST_F(FitSplineTest, SplinesReadFromFitPointsMatchEzdxf)
{
    // The test is skipped rather than failed when python3 cannot import ezdxf.
    if (kortest::RunCommand({"/usr/bin/python3", "-c", "import ezdxf"}).exitCode != 0)
        GTEST_SKIP() << "python3-ezdxf is not installed";
    kortest::ScratchDir dir;
    const fs::path file = dir / "fit.dxf";
    // The script writes the DXF to file and prints, in model space order, the control points and
    // knots ezdxf builds for each spline.
    const kortest::CommandResult made = kortest::RunCommand(
        {"/usr/bin/python3", (kortest::SourceDir() / "tests/arx/fit_splines.py").string(), file.string()});
    ASSERT_EQ(made.exitCode, 0) << made.err;
    const json expected = json::parse(made.out);
    const DxfDrawingReader::Result loaded = arxtest::LoadDxf(file.string());
    ASSERT_TRUE(loaded.ok) << loaded.error;

    const std::vector<AcDbObjectId> ids = arxtest::ModelSpaceEntities();
    // Counts must agree before the entries are matched up by index.
    ASSERT_EQ(ids.size(), expected.size());
    for (std::size_t k = 0; k < ids.size(); ++k) {
        AcDbSpline* spline = nullptr;
        ASSERT_EQ(acdbOpenObject(spline, ids[k], AcDb::kForRead), Acad::eOk);
        const std::string what = "spline " + std::to_string(k);
        ExpectThroughFitPoints(*spline, what.c_str());
        const json& cv = expected[k]["control_points"];
        ASSERT_EQ(spline->numControlPoints(), static_cast<int>(cv.size())) << what;
        int degree = 0;
        Adesk::Boolean rational = false, closed = false, periodic = false;
        AcGePoint3dArray controlPoints;
        AcGeDoubleArray knots, weights;
        double tol1 = 0, tol2 = 0;
        spline->getNurbsData(degree, rational, closed, periodic, controlPoints, knots, weights, tol1, tol2);
        // Control points are checked to 1e-6 and knots to the tighter 1e-12.
        for (int i = 0; i < controlPoints.length(); ++i)
            EXPECT_LT(controlPoints[i].distanceTo(ToPoint(cv[i])), 1e-6) << what << " control point " << i;
        for (int i = 0; i < knots.length(); ++i)
            EXPECT_NEAR(knots[i], expected[k]["knots"][i].get<double>(), 1e-12) << what << " knot " << i;
        spline->close();
    }
}

TEST_F(FitSplineTest, FitPointConstructorPassesThroughEveryPoint)
{
    // Two points, a zigzag, points on a line and a repeated point cover the degenerate cases of
    // the chord-length fit.
    const std::vector<std::vector<AcGePoint3d>> cases = {
        {{0, 0, 0}, {10, 0, 0}},
        {{0, 0, 0}, {2.5, 3, 0}, {5, 0, 0}, {7.5, -3, 0}, {10, 0, 0}},
        {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}},            // on a line
        {{0, 0, 0}, {1, 1, 0}, {1, 1, 0}, {2, 0, 0}, {5, 5, 5}}, // a repeated point
    };
    for (const std::vector<AcGePoint3d>& points : cases) {
        AcGePoint3dArray fit;
        for (const AcGePoint3d& p : points)
            fit.append(p);
        const AcDbSpline spline(fit, 4, 0.0);
        ASSERT_FALSE(spline.isNull()) << points.size();
        EXPECT_EQ(spline.numFitPoints(), fit.length());
        // Every fit point lies on the curve at its share of the chord length,
        // a repeated one where the one before it lies.
        std::vector<double> along{0.0};
        // Cumulative chord lengths: for (0,0,0) and (10,0,0) this gives 0 and 10, so the
        // parameters are 0 and 1. A repeated point adds 0 and shares the parameter of the point
        // before it.
        for (std::size_t i = 1; i < points.size(); ++i)
            along.push_back(along.back() + points[i - 1].distanceTo(points[i]));
        for (std::size_t i = 0; i < points.size(); ++i) {
            AcGePoint3d on;
            ASSERT_EQ(spline.getPointAtParam(along[i] / along.back(), on), Acad::eOk);
            EXPECT_LT(on.distanceTo(points[i]), 1e-9) << points.size() << " point " << i;
        }
    }
    // Two equal points have zero total chord length, so no spline can be built.
    AcGePoint3dArray one;
    one.append(AcGePoint3d(1, 2, 3));
    one.append(AcGePoint3d(1, 2, 3));
    EXPECT_TRUE(AcDbSpline(one, 4, 0.0).isNull());
}

} // namespace
