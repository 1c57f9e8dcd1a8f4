#include "opennurbs.h"

#include "TestSupport.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// Surfaces of every class as one-face breps: topology, agreement of vertices,
// edges and trims, and files that an independent openNURBS build (npm
// rhino3dm, through brep_peer.js beside this file) reads as the same breps it
// makes from the same surfaces.
namespace {

using nlohmann::json;
namespace fs = std::filesystem;

// The profile in the XZ plane from angle a0 to a1 about (cx, 0, cz), radius r.
ON_ArcCurve* Profile(double cx, double cz, double r, double a0, double a1)
{
    const ON_Plane xz(ON_3dPoint(cx, 0, cz), ON_3dVector(1, 0, 0), ON_3dVector(0, 0, 1));
    return new ON_ArcCurve(ON_Arc(ON_Circle(xz, r), ON_Interval(a0, a1)));
}

// A full turn of the curve about the z axis.
ON_RevSurface* Revolve(ON_Curve* curve, bool transposed = false)
{
    auto* rev = new ON_RevSurface;
    rev->m_curve = curve;
    rev->m_axis = ON_Line(ON_3dPoint(0, 0, 0), ON_3dPoint(0, 0, 1));
    rev->m_bTransposed = transposed;
    return rev;
}

ON_Surface* Plane()
{
    auto* plane = new ON_PlaneSurface(ON_Plane(ON_3dPoint(1, 2, 3), ON_3dVector(1, 1, 2)));
    plane->SetExtents(0, ON_Interval(-2, 3), true);
    plane->SetExtents(1, ON_Interval(0, 1.5));
    return plane;
}

// A bicubic bump over a 4 x 5 grid with knots that are not uniform.
ON_Surface* Patch()
{
    auto* nurbs = new ON_NurbsSurface(3, false, 4, 3, 4, 5);
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 5; ++j)
            nurbs->SetCV(i, j, ON_3dPoint(i, j, (i == 1 || i == 2) && j == 2 ? 2.0 : 0.1 * i));
    nurbs->MakeClampedUniformKnotVector(0, 2.0);
    const double knots1[] = {0, 0, 0.5, 2.5, 3, 3};
    for (int k = 0; k < 6; ++k)
        nurbs->SetKnot(1, k, knots1[k]);
    return nurbs;
}

// Opposite sides whose CVs stand at the same places with other weights: two
// different curves, so no seam.
ON_Surface* ReweightedPatch()
{
    auto* nurbs = new ON_NurbsSurface(3, true, 3, 3, 3, 3);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            const double w = i == 1 && j == 2 ? 3.0 : 1.0;
            nurbs->SetCV(i, j, ON_4dPoint(w * i, w * (j == 1 ? 1.0 : 0.0), w * (i == 1 ? 1.0 : 0.0), w));
        }
    nurbs->MakeClampedUniformKnotVector(0);
    nurbs->MakeClampedUniformKnotVector(1);
    return nurbs;
}

ON_Surface* Sphere(bool transposed)
{
    return Revolve(Profile(0, 0, 2, -ON_PI / 2, ON_PI / 2), transposed);
}

// The sphere's exact NURBS form: rational, with rows of CVs at the poles.
ON_Surface* NurbsSphere()
{
    std::unique_ptr<ON_Surface> rev(Sphere(false));
    auto* nurbs = new ON_NurbsSurface;
    rev->GetNurbForm(*nurbs);
    return nurbs;
}

ON_Surface* Cylinder()
{
    return Revolve(new ON_LineCurve(ON_3dPoint(1, 0, 0), ON_3dPoint(1, 0, 4)));
}

ON_Surface* Cone()
{
    return Revolve(new ON_LineCurve(ON_3dPoint(0, 0, 3), ON_3dPoint(2, 0, 0)));
}

ON_Surface* Torus()
{
    return Revolve(new ON_ArcCurve(ON_Circle(ON_Plane(ON_3dPoint(3, 0, 0), ON_3dVector(0, 1, 0)), 1.0)));
}

// A quarter of a revolution: neither closed nor singular.
ON_Surface* Band()
{
    ON_RevSurface* rev = Revolve(Profile(3, 0, 1, 0, ON_PI / 2));
    rev->m_angle.Set(0, ON_PI / 2);
    rev->m_t.Set(0, 1);
    return rev;
}

ON_Surface* Sum(bool closed)
{
    auto* sum = new ON_SumSurface;
    const ON_Circle circle(ON_3dPoint(0, 0, 0), 2.0);
    sum->m_curve[0] = closed ? new ON_ArcCurve(circle) : new ON_ArcCurve(ON_Arc(circle, ON_PI));
    sum->m_curve[1] = new ON_LineCurve(ON_3dPoint(0, 0, 0), ON_3dPoint(0, 1, 4));
    sum->m_basepoint.Set(1, 1, 1);
    return sum;
}

struct Topology
{
    int vertices, edges, trims, singular, seams;
};

struct Case
{
    const char* name;
    std::function<ON_Surface*()> make;
    Topology expected;
};

const std::vector<Case>& Cases()
{
    static const std::vector<Case> cases = {
        {"plane", Plane, {4, 4, 4, 0, 0}},
        {"bicubic patch", Patch, {4, 4, 4, 0, 0}},
        {"sphere", [] { return Sphere(false); }, {2, 1, 4, 2, 2}},
        {"transposed sphere", [] { return Sphere(true); }, {2, 1, 4, 2, 2}},
        {"rational NURBS sphere", NurbsSphere, {2, 1, 4, 2, 2}},
        {"cylinder", Cylinder, {2, 3, 4, 0, 2}},
        {"cone with its apex on the axis", Cone, {2, 2, 4, 1, 2}},
        {"torus", Torus, {1, 2, 4, 0, 4}},
        {"quarter band", Band, {4, 4, 4, 0, 0}},
        {"open sum", [] { return Sum(false); }, {4, 4, 4, 0, 0}},
        {"closed sum", [] { return Sum(true); }, {2, 3, 4, 0, 2}},
    };
    return cases;
}

int CountTrims(const ON_Brep& brep, ON_BrepTrim::TYPE type)
{
    int count = 0;
    for (int i = 0; i < brep.m_T.Count(); ++i)
        count += brep.m_T[i].m_type == type ? 1 : 0;
    return count;
}

void ExpectTopology(const Topology& expected, const ON_Brep& brep)
{
    EXPECT_EQ(1, brep.m_F.Count());
    EXPECT_EQ(1, brep.m_L.Count());
    EXPECT_EQ(expected.vertices, brep.m_V.Count());
    EXPECT_EQ(expected.edges, brep.m_E.Count());
    EXPECT_EQ(expected.trims, brep.m_T.Count());
    EXPECT_EQ(expected.singular, CountTrims(brep, ON_BrepTrim::singular));
    EXPECT_EQ(expected.seams, CountTrims(brep, ON_BrepTrim::seam));
}

// Trims meet the vertices where the surface puts their ends, and the edges
// run between the same vertices in the direction the trims say.
void ExpectPiecesAgree(const ON_Brep& brep)
{
    const ON_Surface& srf = *brep.m_S[0];
    const double tol = 1e-9 * (1.0 + brep.BoundingBox().Diagonal().Length());
    for (int ti = 0; ti < brep.m_T.Count(); ++ti) {
        SCOPED_TRACE(ti);
        const ON_BrepTrim& trim = brep.m_T[ti];
        const ON_Curve& c2 = *brep.m_C2[trim.m_c2i];
        EXPECT_EQ(2, c2.Dimension());
        for (int end = 0; end < 2; ++end) {
            const ON_3dPoint uv = end == 0 ? c2.PointAtStart() : c2.PointAtEnd();
            EXPECT_LT(srf.PointAt(uv.x, uv.y).DistanceTo(brep.m_V[trim.m_vi[end]].point), tol);
        }
        if (trim.m_type == ON_BrepTrim::singular) {
            EXPECT_EQ(-1, trim.m_ei);
            EXPECT_EQ(trim.m_vi[0], trim.m_vi[1]);
            continue;
        }
        const ON_BrepEdge& edge = brep.m_E[trim.m_ei];
        const ON_Curve& c3 = *brep.m_C3[edge.m_c3i];
        EXPECT_EQ(trim.m_vi[0], edge.m_vi[trim.m_bRev3d ? 1 : 0]);
        EXPECT_EQ(trim.m_vi[1], edge.m_vi[trim.m_bRev3d ? 0 : 1]);
        EXPECT_LT(c3.PointAtStart().DistanceTo(brep.m_V[edge.m_vi[0]].point), tol);
        EXPECT_LT(c3.PointAtEnd().DistanceTo(brep.m_V[edge.m_vi[1]].point), tol);
        const ON_3dPoint mid = c2.PointAt(c2.Domain().ParameterAt(0.5));
        const ON_3dPoint on_edge = c3.PointAt(c3.Domain().ParameterAt(0.5));
        // Parameterisations may differ inside a side, so this test is only
        // for the sides where the surface is linear.
        if (ON_PlaneSurface::Cast(&srf)) {
            EXPECT_LT(srf.PointAt(mid.x, mid.y).DistanceTo(on_edge), tol);
        }
    }
}

json PeerRead(const fs::path& file)
{
    const kortest::CommandResult r = kortest::RunRhino3dmScript("tests/opennurbs/brep_peer.js", file);
    EXPECT_EQ(0, r.exitCode) << r.err;
    return r.exitCode == 0 ? json::parse(r.out)["objects"] : json::array();
}

} // namespace

TEST(BrepForm, EverySurfaceClassGivesOneValidFaceWithSingularSidesAndSeams)
{
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<ON_Surface> srf(c.make());
        ASSERT_TRUE(srf->IsValid());
        std::unique_ptr<ON_Brep> brep(srf->BrepForm());
        ASSERT_NE(nullptr, brep);
        ON_wString log;
        ON_TextLog text_log(log);
        EXPECT_TRUE(brep->IsValid(&text_log)) << log.Array();
        ExpectTopology(c.expected, *brep);
        ExpectPiecesAgree(*brep);
        // The face keeps the surface's own class.
        EXPECT_STREQ(srf->ClassId()->ClassName(), brep->m_S[0]->ClassId()->ClassName());
        EXPECT_EQ(ON_BrepLoop::outer, brep->m_L[0].m_type);
    }
}

// The seam test compares weights as well as places. The independent build
// judges closedness by the places of the CVs alone and would join these two
// different sides into one edge, so this case is not among the files.
TEST(BrepForm, SidesAtTheSamePlacesWithOtherWeightsAreNoSeam)
{
    std::unique_ptr<ON_Surface> srf(ReweightedPatch());
    ASSERT_TRUE(srf->IsValid());
    std::unique_ptr<ON_Brep> brep(srf->BrepForm());
    ASSERT_NE(nullptr, brep);
    EXPECT_TRUE(brep->IsValid());
    ExpectTopology({4, 4, 4, 0, 0}, *brep);
    ExpectPiecesAgree(*brep);
}

TEST(BrepForm, FillsTheBrepGivenAndFailsWithoutANurbsForm)
{
    std::unique_ptr<ON_Surface> cylinder(Cylinder());
    std::unique_ptr<ON_Surface> plane(Plane());
    ON_Brep brep;
    ASSERT_EQ(&brep, plane->BrepForm(&brep));
    ASSERT_EQ(&brep, cylinder->BrepForm(&brep));
    ExpectTopology({2, 3, 4, 0, 2}, brep); // nothing of the plane is left
    EXPECT_EQ(ON_Surface::S_iso, brep.m_T[0].m_iso);
    EXPECT_EQ(ON_Surface::W_iso, brep.m_T[3].m_iso);

    ON_RevSurface without_curve;
    EXPECT_EQ(nullptr, without_curve.BrepForm());
    EXPECT_EQ(nullptr, without_curve.BrepForm(&brep));
    EXPECT_EQ(0, brep.m_F.Count());
    ON_NurbsSurface flat(2, false, 2, 2, 2, 2); // a surface in the plane has no 3-D edges
    flat.MakeClampedUniformKnotVector(0);
    flat.MakeClampedUniformKnotVector(1);
    EXPECT_EQ(nullptr, flat.BrepForm());
}

TEST(BrepForm, IsoCurvesOfANurbsSurfaceFollowItExactly)
{
    std::unique_ptr<ON_Surface> sphere(NurbsSphere());
    const ON_NurbsSurface& nurbs = *ON_NurbsSurface::Cast(sphere.get());
    for (int dir = 0; dir < 2; ++dir) {
        const ON_Interval other = nurbs.Domain(1 - dir);
        for (const double c : {other[0], other.ParameterAt(0.3), other[1]}) {
            std::unique_ptr<ON_NurbsCurve> iso(nurbs.IsoCurve(dir, c));
            ASSERT_NE(nullptr, iso);
            EXPECT_EQ(nurbs.Domain(dir), iso->Domain());
            for (const double f : {0.0, 0.2, 0.7, 1.0}) {
                const double t = iso->Domain().ParameterAt(f);
                const ON_3dPoint expected = dir == 0 ? nurbs.PointAt(t, c) : nurbs.PointAt(c, t);
                EXPECT_LT(iso->PointAt(t).DistanceTo(expected), 1e-12) << dir << " " << c << " " << f;
            }
        }
    }
    EXPECT_EQ(nullptr, nurbs.IsoCurve(2, 0.0));
    EXPECT_EQ(nullptr, nurbs.IsoCurve(0, ON_UNSET_VALUE * ON_UNSET_VALUE)); // not finite
}

TEST(BrepForm, FilesOfEveryVersionHoldTheBrepsAnIndependentBuildMakes)
{
    KOR_REQUIRE_SHARED();
    const kortest::ScratchDir dir;
    ONX_Model model;
    std::vector<Topology> expected;
    for (const Case& c : Cases()) {
        ON_Surface* srf = c.make();
        ON_Brep* brep = srf->BrepForm();
        ASSERT_NE(nullptr, brep) << c.name;
        for (ON_Object* object : {static_cast<ON_Object*>(brep), static_cast<ON_Object*>(srf)}) {
            ONX_Model_Object& record = model.m_object_table.AppendNew();
            record.m_object = object;
            record.m_bDeleteObject = true;
        }
        expected.push_back(c.expected);
    }
    model.m_layer_table.AppendNew().SetLayerName(L"Default");
    model.Polish();
    for (int version = 2; version <= 4; ++version) {
        SCOPED_TRACE(version);
        const fs::path file = dir / ("breps_v" + std::to_string(version) + ".3dm");
        ASSERT_TRUE(model.Write(file.wstring().c_str(), version));
        const json peer = PeerRead(file);
        ASSERT_EQ(2 * Cases().size(), peer.size());
        ONX_Model back;
        ASSERT_TRUE(back.Read(file.wstring().c_str()));
        ASSERT_EQ(int(2 * Cases().size()), back.m_object_table.Count());
        for (size_t i = 0; i < Cases().size(); ++i) {
            SCOPED_TRACE(Cases()[i].name);
            const json& ours = peer[2 * i];
            const json& theirs = peer[2 * i + 1]; // rhino3dm's brep of the surface
            ASSERT_EQ("brep", ours["kind"]);
            ASSERT_EQ("surface", theirs["kind"]);
            EXPECT_TRUE(ours["valid"].get<bool>()) << ours["log"];
            for (const char* key : {"faces", "loops", "edges", "vertices", "trims", "singular"})
                EXPECT_EQ(theirs[key], ours[key]) << key;
            EXPECT_EQ(expected[i].vertices, ours["vertices"]);
            EXPECT_EQ(expected[i].edges, ours["edges"]);

            const ON_Brep* read = ON_Brep::Cast(back.m_object_table[int(2 * i)].m_object);
            ASSERT_NE(nullptr, read);
            EXPECT_TRUE(read->IsValid());
            ExpectTopology(expected[i], *read);
            ExpectPiecesAgree(*read);
        }
    }
}
