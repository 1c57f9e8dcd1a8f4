/*
 * Checks arc-to-NURBS conversion, rational curve derivatives and rational surface points against a
 * separately built copy of the library, driven through a script. All inputs go into one JSON
 * request: arcs by plane, radius, angles and domain, a curve and a surface by homogeneous CVs and
 * knots, plus the parameters to evaluate. PeerReply runs the script once. Each case is then
 * recomputed locally and compared with ExpectNear, whose tolerances grow with the size of the
 * value.
 */
#include "opennurbs.h"

#include "TestSupport.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <filesystem>

// Compares evaluation and NURBS forms with an independent openNURBS build
// (npm rhino3dm, run by nurbs_peer.js beside this file).
namespace {

using nlohmann::json;

json PeerReply(const json& request)
{
    // Each call writes its request into its own scratch directory.
    const kortest::ScratchDir dir;
    kortest::WriteFile(dir / "request.json", request.dump());
    const kortest::CommandResult r =
        kortest::RunRhino3dmScript("tests/opennurbs/nurbs_peer.js", dir / "request.json");
    EXPECT_EQ(0, r.exitCode) << r.err;
    // A failed run is already reported by EXPECT_EQ. An empty object makes the caller's contains()
    // assertion fail instead of parsing bad output.
    return r.exitCode == 0 ? json::parse(r.out) : json::object();
}

json Point(const ON_3dPoint& p)
{
    return json::array({p.x, p.y, p.z});
}

// Written in the same (x, y, z, w) order that GetCV fills.
json Homogeneous(const ON_4dPoint& p)
{
    return json::array({p.x, p.y, p.z, p.w});
}

void ExpectNear(const json& expected, const double* actual, int count, double tol, const std::string& what)
{
    ASSERT_EQ(size_t(count), expected.size()) << what;
    for (int k = 0; k < count; ++k)
        EXPECT_NEAR(expected[size_t(k)].get<double>(), actual[k], tol * (1.0 + std::fabs(actual[k]))) << what;
}

// A rational cubic with a double knot and unequal weights.
ON_NurbsCurve SampleCurve()
{
    const ON_3dPoint p[6] = {{0, 0, 0}, {1, 2, 0}, {3, 3, 1}, {4, 0, 2}, {6, 1, 0}, {7, 3, 3}};
    ON_NurbsCurve c;
    c.CreateClampedUniformNurbs(3, 4, 6, p, 1.0);
    // Setting index 3 to 2 gives knots 0 0 0 2 2 3 3 3, and weights 2, 0.5 and 1.5 sit on CVs 1, 3
    // and 4.
    c.SetKnot(3, 2.0);
    c.SetWeight(1, 2.0);
    c.SetWeight(3, 0.5);
    c.SetWeight(4, 1.5);
    return c;
}

} // namespace

TEST(NurbsPeer, EvaluationAndArcFormsMatchAnIndependentBuild)
{
    KOR_REQUIRE_SHARED();
    const ON_Plane tilted(ON_3dPoint(1, 2, 3), ON_3dVector(0.6, 0.8, 0), ON_3dVector(0, 0, 1));
    struct ArcCase
    {
        double radius, a0, a1, t0, t1;
    };
    // The cases are an arc over a shifted domain, a quarter circle, an arc of 3.5 rad, a full
    // circle and one of 1.9π. Each domain differs from its angle range, so the knots follow the
    // reparametrization.
    const ArcCase arcs[] = {{2.0, 0.5, 2.0, 3.0, 7.0},
                            {1.0, 0.0, 0.5 * ON_PI, 0.0, 1.0},
                            {3.0, -1.0, 2.5, 0.0, 10.5},
                            {0.5, 0.0, 2.0 * ON_PI, 0.0, ON_PI},
                            {4.0, 1.0, 1.0 + 1.9 * ON_PI, -2.0, 2.0}};
    json request = {{"arcs", json::array()}, {"curves", json::array()}, {"surfaces", json::array()}};
    for (const ArcCase& a : arcs) {
        request["arcs"].push_back({{"plane",
                                    {{"origin", Point(tilted.origin)},
                                     {"xAxis", Point(ON_3dPoint(tilted.xaxis))},
                                     {"yAxis", Point(ON_3dPoint(tilted.yaxis))},
                                     {"zAxis", Point(ON_3dPoint(tilted.zaxis))}}},
                                   {"radius", a.radius},
                                   {"angles", {a.a0, a.a1}},
                                   {"domain", {a.t0, a.t1}}});
    }
    const ON_NurbsCurve curve = SampleCurve();
    const double params[] = {0.0, 0.3, 1.2, 2.0, 2.6, 3.0};
    json knots = json::array(), cvs = json::array();
    for (int i = 0; i < curve.KnotCount(); ++i)
        knots.push_back(curve.Knot(i));
    for (int i = 0; i < curve.CVCount(); ++i) {
        ON_4dPoint h;
        // GetCV gives the homogeneous CV, so the request carries the weights in place.
        curve.GetCV(i, h);
        cvs.push_back(Homogeneous(h));
    }
    request["curves"].push_back(
        {{"dim", 3}, {"rational", true}, {"order", 4}, {"knots", knots}, {"cvs", cvs}, {"params", params}});

    // A rational biquadratic by linear patch.
    ON_NurbsSurface srf(3, true, 3, 2, 4, 2);
    json scvs = json::array();
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 2; ++j) {
            // Weights cycle through 1, 1.5 and 2 by (i + j) mod 3. Each CV is given premultiplied
            // by w, so its Euclidean point is (i, j + 0.3 i², i j).
            const double w = 1.0 + 0.5 * ((i + j) % 3);
            srf.SetCV(i, j, ON_4dPoint(i * w, (j + 0.3 * i * i) * w, (i * j) * w, w));
            ON_4dPoint h;
            srf.GetCV(i, j, h);
            scvs.push_back(Homogeneous(h));
        }
    }
    // In u, 4+3-2 = 5 knots with spacing 0.5 give 0 0 0.5 1 1, domain [0,1]. In v, 2 knots with
    // spacing 2 give 0 2, domain [0,2]. Those domains match the uv samples.
    srf.MakeClampedUniformKnotVector(0, 0.5);
    srf.MakeClampedUniformKnotVector(1, 2.0);
    json sknots[2];
    for (int dir = 0; dir < 2; ++dir) {
        sknots[dir] = json::array();
        for (int i = 0; i < srf.KnotCount(dir); ++i)
            sknots[dir].push_back(srf.Knot(dir, i));
    }
    const json uv = {{0.0, 0.0}, {0.2, 0.7}, {0.5, 1.0}, {0.9, 1.9}, {1.0, 2.0}};
    request["surfaces"].push_back({{"order", {3, 2}},
                                   {"count", {4, 2}},
                                   {"knots", {sknots[0], sknots[1]}},
                                   {"cvs", scvs},
                                   {"params", uv}});

    const json reply = PeerReply(request);
    ASSERT_TRUE(reply.contains("arcs"));

    for (size_t n = 0; n < std::size(arcs); ++n) {
        const ArcCase& a = arcs[n];
        // The arc carries its own domain t0..t1, so the knots of its NURBS form follow that
        // domain, not the angles.
        const ON_ArcCurve arc(ON_Arc(ON_Circle(tilted, a.radius), ON_Interval(a.a0, a.a1)), a.t0, a.t1);
        ON_NurbsCurve ours;
        ASSERT_EQ(1, arc.GetNurbForm(ours));
        const json& peer = reply["arcs"][n];
        const std::string what = "arc " + std::to_string(n);
        ASSERT_EQ(peer["knots"].size(), size_t(ours.KnotCount())) << what;
        // Counts must match exactly before values are compared, and each CV compares all four
        // homogeneous values.
        ExpectNear(peer["knots"], ours.m_knot, ours.KnotCount(), 1e-13, what + " knots");
        ASSERT_EQ(peer["cvs"].size(), size_t(ours.CVCount())) << what;
        for (int i = 0; i < ours.CVCount(); ++i)
            ExpectNear(peer["cvs"][size_t(i)], ours.CV(i), 4, 1e-12, what + " cv " + std::to_string(i));
    }

    const json& peer_curve = reply["curves"][0];
    for (size_t n = 0; n < std::size(params); ++n) {
        double v[9];
        // derivatives[n] is read as the point and the first two derivatives, so v + 3k walks the
        // three triples, with a looser 1e-10 tolerance than the points.
        ASSERT_TRUE(curve.Evaluate(params[n], 2, 3, v));
        const std::string what = "t=" + std::to_string(params[n]);
        ExpectNear(peer_curve["points"][n], v, 3, 1e-12, what);
        for (int k = 0; k < 3; ++k)
            ExpectNear(peer_curve["derivatives"][n][size_t(k)], v + 3 * k, 3, 1e-10,
                       what + " d" + std::to_string(k));
    }

    const json& peer_surface = reply["surfaces"][0];
    for (size_t n = 0; n < uv.size(); ++n) {
        // Only surface points are compared; the samples include the corners (0,0) and (1,2).
        const ON_3dPoint p = srf.PointAt(uv[n][0].get<double>(), uv[n][1].get<double>());
        const double xyz[3] = {p.x, p.y, p.z};
        ExpectNear(peer_surface["points"][n], xyz, 3, 1e-12, "uv " + std::to_string(n));
    }
}
