// Solids, bodies and regions that other programs saved with ACIS data: read
// from drawings (SAT text and SAB binary), meshed closed and outward at
// FACETRES, written back, and refused with a reason when the data is broken.
#include <cmath>
#include <map>
#include <numbers>
#include <set>
#include <span>
#include <string>
#include <tuple>

#include <nlohmann/json.hpp>

#include "AcisBodyReader.h"
#include "AcisPolygonTriangulator.h"
#include "AcisRecords.h"
#include "DxfDrawingWriter.h"
#include "ArxModelerEntity.h"
#include "HostTest.h"
#include "TestSupport.h"
#include "arx.h"

namespace {

constexpr double kPi = std::numbers::pi;

// Sums over a triangle soup: its area, its signed volume, which is positive when the triangles
// wind outward around a closed mesh, and a count of directed edges that are not matched by exactly
// one reverse.
struct MeshFacts
{
    std::size_t triangles = 0;
    double area = 0.0;
    double volume = 0.0;
    int badEdges = 0; // directed edges without exactly one opposite
};

// Facts of a triangle soup whose corners are welded where they are equal.
MeshFacts Facts(const std::vector<AcGePoint3d>& corners)
{
    MeshFacts facts;
    // Corners are welded only when their coordinates are exactly equal. emplace keeps the first id
    // of a repeated point, and ids.size() at insertion numbers new points 0, 1, 2 and so on.
    std::map<std::tuple<double, double, double>, int> ids;
    std::map<std::pair<int, int>, int> edges;
    // Any one or two corners left over after the last full triangle are ignored.
    for (std::size_t i = 0; i + 2 < corners.size(); i += 3) {
        int v[3];
        for (int k = 0; k < 3; ++k) {
            const AcGePoint3d& p = corners[i + k];
            v[k] = ids.emplace(std::make_tuple(p.x, p.y, p.z), static_cast<int>(ids.size())).first->second;
        }
        for (int k = 0; k < 3; ++k)
            ++edges[{v[k], v[(k + 1) % 3]}];
        const AcGeVector3d a = corners[i].asVector(), b = corners[i + 1].asVector(),
                           c = corners[i + 2].asVector();
        // Half the length of the cross product of two sides is the triangle's area.
        facts.area += 0.5 * (b - a).crossProduct(c - a).length();
        // Signed volume of the tetrahedron from the origin to this triangle. For corners (1,0,0),
        // (0,1,0), (0,0,1), the normal (b-a)x(c-a) is (1,1,1), pointing away from the origin, and
        // a.(bxc) = 1, so the term is +1/6. Over a closed mesh the sum is the enclosed volume
        // wherever the origin lies.
        facts.volume += a.dotProduct(b.crossProduct(c)) / 6.0;
        ++facts.triangles;
    }
    for (const auto& [edge, count] : edges) {
        const auto back = edges.find({edge.second, edge.first});
        // An edge is good only when it occurs once and its reverse also occurs once. A gap (no
        // reverse), a fold (the same direction twice) and an edge shared by more than two
        // triangles all count, once from each end that exists.
        if (count != 1 || back == edges.end() || back->second != 1)
            ++facts.badEdges;
    }
    return facts;
}

// The bodies of the model-space solids and bodies of the working drawing.
std::map<std::string, ArxModelerBody> LoadedBodies()
{
    std::map<std::string, ArxModelerBody> bodies;
    for (AcDbObjectId id : arxtest::ModelSpaceEntities()) {
        ArxModelerEntity* entity = nullptr;
        // An entity that does not open this way is skipped.
        if (acdbOpenObject(entity, id, AcDb::kForRead) != Acad::eOk)
            continue;
        char handle[32];
        // The handle is written in uppercase hex without leading zeros, matching the handles the
        // cases name, such as "9C" or "A5".
        std::snprintf(handle, sizeof handle, "%llX", static_cast<unsigned long long>(arxtest::HandleOf(id)));
        // Only entities that carry a body are kept; the map holds copies, so the entities can be
        // closed afterwards.
        if (entity->body())
            bodies.emplace(handle, *entity->body());
        entity->close();
    }
    return bodies;
}

class AcisSolidTest : public HostTest
{
};

// The exact area and volume of each corpus solid, worked out from its
// surface records: tori and spheres from their radii; the 10 x 10 x 10 boxes
// of the five solids less the quarter cylinder (radius 5, height 5) and the
// quarter torus (radii 5 and 2) cut from their edges; plane-faced ones have
// nothing to approximate, so their meshes are exact at any resolution.
struct Exact
{
    const char* drawing;
    const char* handle;
    double area; // 0: plane faces only
    double volume;
};

TEST_F(AcisSolidTest, CorpusSolidsMeshClosedOutwardAndCloseToTheirExactShapes)
{
    KOR_REQUIRE_SHARED();
    // A torus with radii R = 32 and r = 10 has area 4 pi^2 R r, about 12633, and volume 2 pi^2 R
    // r^2, about 63165.
    const double torusArea = 4 * kPi * kPi * 32 * 10, torusVolume = 2 * kPi * kPi * 32 * 10 * 10;
    const Exact cases[] = {
        {"torus_r2004.dxf", nullptr, torusArea, torusVolume},
        {"torus_r2007.dxf", nullptr, torusArea, torusVolume},
        {"torus_r2010.dxf", nullptr, torusArea, torusVolume},
        {"sphere.dxf", "9C", 4 * kPi * 25, 4.0 / 3 * kPi * 125},
        {"3dsolids.dxf", "99", 0, 875},
        {"3dsolids.dxf", "A2", 0, 962.02716049382716},
        // The cylinder takes two 5 x 5 squares off the sides and adds its
        // quarter side; its floor is the quarter disc it takes off the top.
        {"3dsolids.dxf", "A5", 600 - 50 + 2 * kPi * 5 / 4 * 5, 1000 - kPi * 25 / 4 * 5},
        // The tube takes two discs of radius 2 off the sides.
        {"3dsolids.dxf", "A6", 600 - 2 * kPi * 4 + kPi * kPi * 5 * 2, 1000 - kPi * kPi * 5 * 4 / 2},
    };
    for (const Exact& c : cases) {
        SCOPED_TRACE(std::string(c.drawing) + " " + (c.handle ? c.handle : ""));
        // Each case starts from an empty host, so bodies of an earlier drawing cannot be picked
        // up.
        arxtest::ResetHost();
        const auto result =
            arxtest::LoadDxf((kortest::SharedDir() / "corpus/dxf/ezdxf" / c.drawing).string());
        ASSERT_TRUE(result.ok) << result.error;
        const std::map<std::string, ArxModelerBody> bodies = LoadedBodies();
        ASSERT_FALSE(bodies.empty());
        // Without a handle, the first body in handle order is used; each torus drawing is read
        // this way.
        const ArxModelerBody& body = c.handle ? bodies.at(c.handle) : bodies.begin()->second;
        ASSERT_NE(body.acis(), nullptr);
        // Meshed at resolutions 0.01 and 10.0. Both meshes must be closed and outward, and the
        // case expects 10.0 to be the finer one.
        const MeshFacts low = Facts(body.triangles(0.01));
        const MeshFacts high = Facts(body.triangles(10.0));
        for (const MeshFacts& mesh : {low, high}) {
            EXPECT_EQ(mesh.badEdges, 0);
            EXPECT_GT(mesh.volume, 0.0); // outward
        }
        // The finer mesh must come within 1 percent of the exact volume.
        EXPECT_NEAR(high.volume, c.volume, 0.01 * c.volume);
        if (c.area > 0) {
            EXPECT_NEAR(high.area, c.area, 0.01 * c.area);
            // For curved solids, raising the resolution must bring both area and volume strictly
            // closer to the exact values.
            EXPECT_LT(std::abs(high.area - c.area), std::abs(low.area - c.area));
            EXPECT_LT(std::abs(high.volume - c.volume), std::abs(low.volume - c.volume));
        } else {
            // With plane faces only, both resolutions must give the same volume to within a
            // billionth of it.
            EXPECT_NEAR(low.volume, high.volume, 1e-9 * c.volume);
        }
    }
    EXPECT_EQ(arxtest::Leftovers(), "");
}

// The open model-space solids and bodies of the working drawing, closed on
// the way out.
class OpenSolids
{
  public:
    // Holds open, for read, every model-space entity that opens as a modeler entity, in the
    // void-pointer array that acisOut takes. The destructor closes each one, so an assertion that
    // leaves the scope early still closes them.
    OpenSolids()
    {
        for (AcDbObjectId id : arxtest::ModelSpaceEntities()) {
            ArxModelerEntity* entity = nullptr;
            if (acdbOpenObject(entity, id, AcDb::kForRead) == Acad::eOk)
                entities.append(entity);
        }
    }
    ~OpenSolids()
    {
        for (int i = 0; i < entities.length(); ++i)
            static_cast<ArxModelerEntity*>(entities[i])->close();
    }
    AcDbVoidPtrArray entities;
};

TEST_F(AcisSolidTest, SatOutputKeepsTheExactSurfacesAndDrawingsRoundTrip)
{
    KOR_REQUIRE_SHARED();
    for (const char* drawing : {"3dsolids.dxf", "torus_r2004.dxf", "sphere.dxf"}) {
        SCOPED_TRACE(drawing);
        arxtest::ResetHost();
        ASSERT_TRUE(arxtest::LoadDxf((kortest::SharedDir() / "corpus/dxf/ezdxf" / drawing).string()).ok);
        const std::map<std::string, ArxModelerBody> before = LoadedBodies();
        kortest::ScratchDir scratch;
        std::size_t faces = 0;
        std::set<std::string> surfaces;
        // Counts every face over every lump and collects the SAT record names of the surface kinds
        // used. These feed the checks on the checker's summary.
        for (const auto& [handle, body] : before) {
            for (const AcisBody::Lump& lump : body.acis()->lumps)
                for (int face : lump.faces) {
                    ++faces;
                    const AcisSurface::Kind kind =
                        body.acis()->surfaces[body.acis()->faces[face].surface].kind();
                    const char* names[] = {"plane-surface", "cone-surface", "sphere-surface",
                                           "torus-surface"};
                    // The names array is indexed by Kind's numeric value, so its order follows the
                    // enum: plane, cone, sphere, torus.
                    surfaces.insert(names[static_cast<int>(kind)]);
                }
        }
        {
            OpenSolids open;
            // The entities are closed when this block ends, before the drawing is written and
            // reset below.
            ASSERT_EQ(AcDbBody::acisOut((scratch / "out.sat").wstring().c_str(), open.entities), Acad::eOk);
        }
        // An external Python checker reads the file in strict mode; exit code 0 is required, and
        // its standard output is a JSON summary.
        const kortest::CommandResult checked =
            kortest::RunChecker("check_sat.py", scratch / "out.sat", {"--strict"});
        ASSERT_EQ(checked.exitCode, 0) << checked.out << checked.err;
        const auto summary = nlohmann::json::parse(checked.out);
        EXPECT_EQ(summary["bodies"], before.size());
        EXPECT_EQ(summary["faces"], faces);
        for (const std::string& kind : surfaces)
            EXPECT_TRUE(summary["record_types"].contains(kind)) << kind;

        // Written as a drawing and read again: the same triangles.
        ASSERT_TRUE(DxfDrawingWriter::writeFile(*acdbHostApplicationServices()->workingDatabase(),
                                                (scratch / "again.dxf").string())
                        .ok);
        arxtest::ResetHost();
        const auto reread = arxtest::LoadDxf((scratch / "again.dxf").string());
        ASSERT_TRUE(reread.ok) << reread.error;
        const std::map<std::string, ArxModelerBody> after = LoadedBodies();
        ASSERT_EQ(after.size(), before.size());
        for (const auto& [handle, body] : before) {
            // The triangles are compared in order, not as sets, so the reread must give the same
            // triangles in the same order within 1e-9.
            const std::vector<AcGePoint3d> a = body.triangles(0.5), b = after.at(handle).triangles(0.5);
            ASSERT_EQ(a.size(), b.size()) << handle;
            for (std::size_t i = 0; i < a.size(); ++i)
                ASSERT_LT(a[i].distanceTo(b[i]), 1e-9) << handle;
        }
    }
}

TEST_F(AcisSolidTest, PicksFindTheSolidWithinItsPlacedShape)
{
    KOR_REQUIRE_SHARED();
    // The torus (radii 32 and 10) is placed at (128, 135, 0) by its transform.
    ASSERT_TRUE(arxtest::LoadDxf((kortest::SharedDir() / "corpus/dxf/ezdxf/torus_r2010.dxf").string()).ok);
    const struct
    {
        const char* reply;
        int status;
    } picks[] = {{"128,135", RTNORM}, {"169,135", RTNORM}, {"128,180", RTERROR}, {"0,0", RTERROR}};
    for (const auto& pick : picks) {
        arxtest::SetInput(std::string(pick.reply) + "\n");
        ads_name name;
        ads_point point;
        EXPECT_EQ(acedEntSel(L"Pick: ", name, point), pick.status) << pick.reply;
    }
}

TEST_F(AcisSolidTest, CorpusDrawingsLoadEverySolidWithoutWarnings)
{
    KOR_REQUIRE_SHARED();
    for (const char* drawing :
         {"torus_r2004.dxf", "torus_r2007.dxf", "torus_r2010.dxf", "sphere.dxf", "3dsolids.dxf"}) {
        arxtest::ResetHost();
        const auto result = arxtest::LoadDxf((kortest::SharedDir() / "corpus/dxf/ezdxf" / drawing).string());
        ASSERT_TRUE(result.ok) << result.error;
        for (const std::string& warning : result.warnings)
            EXPECT_EQ(warning.find("ACIS"), std::string::npos) << drawing << ": " << warning;
        EXPECT_FALSE(LoadedBodies().empty()) << drawing;
    }
}

// A cube of side 2 as SAT text, corners (0,0,0)..(2,2,2), faces outward.
std::string CubeSat(const std::string& override = {})
{
    // Header lines, then the body, lump and shell records 0 to 2. Each record links to the others
    // by its number after a $, and $-1 means no link.
    std::string sat = "700 0 1 0\n@4 test @4 test @4 test\n1 1e-06 1e-10\n"
                      "body $-1 -1 $-1 $1 $-1 $-1 #\n"
                      "lump $-1 -1 $-1 $-1 $2 $0 #\n"
                      "shell $-1 -1 $-1 $-1 $-1 $3 $-1 $1 #\n";
    // Six faces (records 3..8), each with one loop (9..14) of four coedges
    // (15..38) over twelve edges (39..50), eight vertices (51..58) and points
    // (59..66), six planes (67..72) and twelve lines (73..84).
    const double corner[8][3] = {{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0},
                                 {0, 0, 2}, {2, 0, 2}, {2, 2, 2}, {0, 2, 2}};
    // Each face lists its corners counter-clockwise as seen from outside. For face 0, (0,2,0) x
    // (2,2,0) points along -z, matching its normal.
    const int faces[6][4] = {{0, 3, 2, 1}, {4, 5, 6, 7}, {0, 1, 5, 4},
                             {1, 2, 6, 5}, {2, 3, 7, 6}, {3, 0, 4, 7}};
    const double normals[6][3] = {{0, 0, -1}, {0, 0, 1}, {0, -1, 0}, {1, 0, 0}, {0, 1, 0}, {-1, 0, 0}};
    // Edges are keyed by their sorted corner pair, so the two faces that share an edge get one
    // record. The twelve edges are numbered in order of first use.
    std::map<std::pair<int, int>, int> edgeOf;
    std::vector<std::pair<int, int>> edges;
    for (const auto& f : faces)
        for (int k = 0; k < 4; ++k) {
            const int a = f[k], b = f[(k + 1) % 4];
            if (!edgeOf.count({std::min(a, b), std::max(a, b)})) {
                edgeOf[{std::min(a, b), std::max(a, b)}] = static_cast<int>(edges.size());
                edges.emplace_back(std::min(a, b), std::max(a, b));
            }
        }
    // std::to_string writes six decimals, so 2 becomes "2.000000". The overrides below search for
    // text in exactly this form.
    const auto num = [](double v) { return std::to_string(v); };
    // Face f is record 3 + f. Its next-face link is 4 + f, and the last face ends the chain with
    // -1. It then names its loop 9 + f, the shell (record 2) and its plane 67 + f.
    for (int f = 0; f < 6; ++f)
        sat += "face $-1 -1 $-1 $" + std::to_string(f < 5 ? 4 + f : -1) + " $" + std::to_string(9 + f) +
               " $2 $-1 $" + std::to_string(67 + f) + " forward single #\n";
    // Loop f points to its first coedge, 15 + 4f, and back to its face, 3 + f.
    for (int f = 0; f < 6; ++f)
        sat += "loop $-1 -1 $-1 $-1 $" + std::to_string(15 + 4 * f) + " $" + std::to_string(3 + f) + " #\n";
    for (int f = 0; f < 6; ++f)
        for (int k = 0; k < 4; ++k) {
            const int a = faces[f][k], b = faces[f][(k + 1) % 4];
            const int e = edgeOf[{std::min(a, b), std::max(a, b)}];
            // Coedge k of face f is record 15 + 4f + k. It links to the next ((k+1)%4) and
            // previous ((k+3)%4) coedges of its ring and to edge 39 + e. It is forward only when
            // it runs from the lower-numbered corner to the higher, because every edge is stored
            // that way. For face 0, 0->3 is forward and 3->2 is reversed.
            sat += "coedge $-1 -1 $-1 $" + std::to_string(15 + 4 * f + (k + 1) % 4) + " $" +
                   std::to_string(15 + 4 * f + (k + 3) % 4) + " $-1 $" + std::to_string(39 + e) + " " +
                   (a < b ? "forward" : "reversed") + " $" + std::to_string(9 + f) + " $-1 #\n";
        }
    for (std::size_t e = 0; e < edges.size(); ++e) {
        const double* a = corner[edges[e].first];
        const double* b = corner[edges[e].second];
        const double length = std::hypot(b[0] - a[0], b[1] - a[1], b[2] - a[2]);
        sat += "edge $-1 -1 $-1 $" + std::to_string(51 + edges[e].first) + " 0 $" +
               std::to_string(51 + edges[e].second) + " " + num(length) + " $-1 $" + std::to_string(73 + e) +
               " forward @7 unknown #\n";
    }
    for (int v = 0; v < 8; ++v)
        sat += "vertex $-1 -1 $-1 $39 $" + std::to_string(59 + v) + " #\n";
    for (const auto& p : corner)
        sat += "point $-1 -1 $-1 " + num(p[0]) + " " + num(p[1]) + " " + num(p[2]) + " #\n";
    for (int f = 0; f < 6; ++f) {
        const double* p = corner[faces[f][0]];
        const double* n = normals[f];
        // Each plane sits at its face's first corner with the outward normal. The next three
        // numbers are (1,0,0) when the normal lies along y and (0,1,0) otherwise, so they are
        // always perpendicular to the normal.
        sat += "plane-surface $-1 -1 $-1 " + num(p[0]) + " " + num(p[1]) + " " + num(p[2]) + " " + num(n[0]) +
               " " + num(n[1]) + " " + num(n[2]) + " " + num(n[1] != 0 ? 1 : 0) + " " +
               num(n[1] != 0 ? 0 : 1) + " 0 forward_v I I I I #\n";
    }
    for (const auto& [from, to] : edges) {
        const double* a = corner[from];
        const double* b = corner[to];
        const double length = std::hypot(b[0] - a[0], b[1] - a[1], b[2] - a[2]);
        // Each line starts at the edge's lower-numbered corner with a unit direction, so parameter
        // 0 to 2 covers the edge.
        sat += "straight-curve $-1 -1 $-1 " + num(a[0]) + " " + num(a[1]) + " " + num(a[2]) + " " +
               num((b[0] - a[0]) / length) + " " + num((b[1] - a[1]) / length) + " " +
               num((b[2] - a[2]) / length) + " I I #\n";
    }
    sat += "End-of-ACIS-data\n";
    // Only the first occurrence is replaced, and text that is not found leaves the cube unchanged.
    // Without a bar, bar + 1 wraps to 0, so from and to are both the whole string and nothing
    // changes.
    if (!override.empty()) {
        // "old|new": one replacement in the text.
        const std::size_t bar = override.find('|');
        const std::string from = override.substr(0, bar), to = override.substr(bar + 1);
        const std::size_t at = sat.find(from);
        if (at != std::string::npos)
            sat.replace(at, from.size(), to);
    }
    return sat;
}

TEST_F(AcisSolidTest, SatCubeMeshesExactlyAndWritesBackToTheSameTriangles)
{
    std::string error;
    const std::optional<ArxModelerBody> cube = ArxModelerBody::parse(CubeSat(), error);
    ASSERT_TRUE(cube) << error;
    const MeshFacts facts = Facts(cube->triangles(0.5));
    // Two triangles per square face. Area 24 and volume 8 are exact because a plane-faced mesh
    // approximates nothing.
    EXPECT_EQ(facts.triangles, 12u);
    EXPECT_EQ(facts.badEdges, 0);
    EXPECT_NEAR(facts.volume, 8.0, 1e-12);
    EXPECT_NEAR(facts.area, 24.0, 1e-12);

    // Moved, written as SAT and read again: the same triangles.
    ArxModelerBody moved = *cube;
    AcGeMatrix3d turn;
    // Turns 0.3 radian about the axis (1,2,3) through (5,0,0), so every coordinate changes and the
    // written text must carry the transform.
    turn.setToRotation(0.3, AcGeVector3d(1, 2, 3), AcGePoint3d(5, 0, 0));
    ASSERT_EQ(moved.transformBy(turn), Acad::eOk);
    // text() writes the moved body as SAT, and reading it back must give the same triangles to
    // within 1e-12.
    const std::optional<ArxModelerBody> again = ArxModelerBody::parse(moved.text(), error);
    ASSERT_TRUE(again) << error;
    const std::vector<AcGePoint3d> a = moved.triangles(0.5), b = again->triangles(0.5);
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i)
        EXPECT_LT(a[i].distanceTo(b[i]), 1e-12);
    EXPECT_NEAR(Facts(b).volume, 8.0, 1e-9);
}

TEST_F(AcisSolidTest, HoleAcrossTheSeamOfACurvedFaceIsLeftOpen)
{
    // The side of a cylinder (radius 2, height 6) with a window from angle
    // -0.5 to 0.5 and height 2 to 4, across the angle 0 where its circles
    // start.
    const std::string sat = R"(700 0 1 0
@4 test @4 test @4 test
1 1e-06 1e-10
body $-1 -1 $-1 $1 $-1 $-1 #
lump $-1 -1 $-1 $-1 $2 $0 #
shell $-1 -1 $-1 $-1 $-1 $3 $-1 $1 #
face $-1 -1 $-1 $-1 $4 $2 $-1 $25 forward single #
loop $-1 -1 $-1 $5 $7 $3 #
loop $-1 -1 $-1 $6 $8 $3 #
loop $-1 -1 $-1 $-1 $9 $3 #
coedge $-1 -1 $-1 $7 $7 $-1 $13 forward $4 $-1 #
coedge $-1 -1 $-1 $8 $8 $-1 $14 reversed $5 $-1 #
coedge $-1 -1 $-1 $10 $12 $-1 $15 forward $6 $-1 #
coedge $-1 -1 $-1 $11 $9 $-1 $16 forward $6 $-1 #
coedge $-1 -1 $-1 $12 $10 $-1 $17 reversed $6 $-1 #
coedge $-1 -1 $-1 $9 $11 $-1 $18 reversed $6 $-1 #
edge $-1 -1 $-1 $19 0 $19 6.283185307179586 $7 $26 forward @7 unknown #
edge $-1 -1 $-1 $20 0 $20 6.283185307179586 $8 $27 forward @7 unknown #
edge $-1 -1 $-1 $21 0 $22 2.0 $9 $28 forward @7 unknown #
edge $-1 -1 $-1 $22 -0.5 $23 0.5 $10 $29 forward @7 unknown #
edge $-1 -1 $-1 $24 0 $23 2.0 $11 $30 forward @7 unknown #
edge $-1 -1 $-1 $21 -0.5 $24 0.5 $12 $31 forward @7 unknown #
vertex $-1 -1 $-1 $13 $32 #
vertex $-1 -1 $-1 $14 $33 #
vertex $-1 -1 $-1 $15 $34 #
vertex $-1 -1 $-1 $15 $35 #
vertex $-1 -1 $-1 $16 $36 #
vertex $-1 -1 $-1 $17 $37 #
cone-surface $-1 -1 $-1 0 0 0 0 0 1 2.0 0 0 1 I I 0 1 2.0 forward I I I I #
ellipse-curve $-1 -1 $-1 0 0 0 0 0 1 2.0 0 0 1 I I #
ellipse-curve $-1 -1 $-1 0 0 6.0 0 0 1 2.0 0 0 1 I I #
straight-curve $-1 -1 $-1 1.7551651237807455 -0.958851077208406 2.0 0 0 1 I I #
ellipse-curve $-1 -1 $-1 0 0 4.0 0 0 1 2.0 0 0 1 I I #
straight-curve $-1 -1 $-1 1.7551651237807455 0.958851077208406 2.0 0 0 1 I I #
ellipse-curve $-1 -1 $-1 0 0 2.0 0 0 1 2.0 0 0 1 I I #
point $-1 -1 $-1 2.0 0.0 0.0 #
point $-1 -1 $-1 2.0 0.0 6.0 #
point $-1 -1 $-1 1.7551651237807455 -0.958851077208406 2.0 #
point $-1 -1 $-1 1.7551651237807455 -0.958851077208406 4.0 #
point $-1 -1 $-1 1.7551651237807455 0.958851077208406 4.0 #
point $-1 -1 $-1 1.7551651237807455 0.958851077208406 2.0 #
End-of-ACIS-data
)";
    std::string error;
    const std::optional<ArxModelerBody> side = ArxModelerBody::parse(sat, error);
    ASSERT_TRUE(side) << error;
    // The face has one loop on each rim circle and one around the window.
    const std::vector<AcGePoint3d> corners = side->triangles(10.0);
    // Edges on the circles and around the window have one triangle, all
    // others two running opposite ways; none is used twice the same way.
    std::map<std::tuple<double, double, double>, int> ids;
    std::map<std::pair<int, int>, int> edges;
    double area = 0.0;
    for (std::size_t i = 0; i < corners.size(); i += 3) {
        int v[3];
        for (int k = 0; k < 3; ++k) {
            const AcGePoint3d& p = corners[i + k];
            v[k] = ids.emplace(std::make_tuple(p.x, p.y, p.z), static_cast<int>(ids.size())).first->second;
        }
        for (int k = 0; k < 3; ++k) {
            const std::pair<int, int> edge(v[k], v[(k + 1) % 3]);
            // No directed edge may appear twice; a second use would mean overlapping or flipped
            // triangles.
            EXPECT_EQ(++edges[edge], 1);
        }
        area += 0.5 * (corners[i + 1] - corners[i]).crossProduct(corners[i + 2] - corners[i]).length();
    }
    int open = 0;
    // Counts edges with no reverse; these run along the two circles and around the window.
    for (const auto& [edge, count] : edges)
        open += !edges.count({edge.second, edge.first});
    // 88 segments on each circle; the window's sides are lines, its arcs 1
    // radian each: 15 segments apiece at 88 points a circle.
    EXPECT_EQ(open, 88 + 88 + 2 + 2 * 15);
    // The side is 2 pi r h = 24 pi. The window spans 1 radian, which is an arc of length 2 at
    // radius 2, and a height of 2, so it removes 4.
    const double exact = 2 * kPi * 2 * 6 - 2 * 0.5 * 2 * 2;
    // The mesh's chords make it slightly smaller than the exact area, so half a percent is
    // allowed.
    EXPECT_NEAR(area, exact, 0.005 * exact);
}

TEST_F(AcisSolidTest, BrokenSatDataIsRefusedWithAReason)
{
    struct Case
    {
        const char* what;
        std::string text;
        const char* reason;
    };
    const std::string cube = CubeSat();
    // Each case breaks one thing in the cube and names a fragment that must appear in the error.
    // The first face's next link points to itself. Coedge 16's next link points to itself, so the
    // ring from 15 never returns. The lump's shell link goes to record 9999 or to face 5. The
    // first point's x becomes nan. A counted string claims 99999 characters. The first plane's
    // normal becomes 0 0 0. The last case has a header and no records.
    const Case cases[] = {
        {"cut short", cube.substr(0, cube.size() / 2), "cut short"},
        {"no end marker", cube.substr(0, cube.find("End-of")), "no end"},
        {"face chain loops back", CubeSat("face $-1 -1 $-1 $4 $9|face $-1 -1 $-1 $3 $9"), "faces loop"},
        {"coedge ring misses its start", CubeSat("coedge $-1 -1 $-1 $17|coedge $-1 -1 $-1 $16"), "coedge"},
        {"pointer beyond the records", CubeSat("lump $-1 -1 $-1 $-1 $2|lump $-1 -1 $-1 $-1 $9999"),
         "beyond the records"},
        {"pointer to the wrong kind", CubeSat("lump $-1 -1 $-1 $-1 $2|lump $-1 -1 $-1 $-1 $5"),
         "where a shell"},
        {"not a number", CubeSat("point $-1 -1 $-1 0.000000|point $-1 -1 $-1 nan"), "bad number"},
        {"counted string beyond the data", CubeSat("@7 unknown #\nvertex|@99999 unknown #\nvertex"),
         "cut short"},
        {"unknown surface", CubeSat("plane-surface|spline-surface"), "unsupported surface spline-surface"},
        {"degenerate plane", CubeSat("0.000000 0.000000 -1.000000|0 0 0"), "degenerate plane-surface"},
        {"no body", "700 0 1 0\n@1 a @1 b @1 c\n1 1e-06 1e-10\nEnd-of-ACIS-data\n", "no body"},
    };
    for (const Case& c : cases) {
        std::string error;
        // Parsing must fail and leave an error, not fall back to a partial body.
        EXPECT_FALSE(ArxModelerBody::parse(c.text, error)) << c.what;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
    }
}

// A drawing of one entity whose group 1 lines hold SAT text, scrambled, the
// first line's end continued in a group 3.
std::string DrawingWithSat(const std::string& type, const std::string& handle, const std::string& sat)
{
    std::string dxf = "0\nSECTION\n2\nENTITIES\n0\n" + type + "\n5\n" + handle +
                      "\n8\n0\n100\nAcDbModelerGeometry\n70\n1\n";
    std::size_t start = 0;
    while (start < sat.size()) {
        const std::size_t end = sat.find('\n', start);
        std::string line;
        // Every character except space and 'A' becomes 159 minus its code; for example 'b' (98)
        // becomes '=' (61). 'A' becomes "^ ".
        for (char ch : sat.substr(start, end - start))
            line += ch == ' '   ? std::string(" ")
                    : ch == 'A' ? std::string("^ ")
                                : std::string(1, char(159 - ch));
        // The first line is split after four characters: the rest goes into a group 3 line, and
        // every later line is written whole in group 1.
        dxf += start == 0 ? "1\n" + line.substr(0, 4) + "\n3\n" + line.substr(4) + "\n" : "1\n" + line + "\n";
        start = end + 1;
    }
    return dxf + "0\nENDSEC\n0\nEOF\n";
}

TEST_F(AcisSolidTest, SabDataCutAnywhereOrBrokenIsRefusedWithAReason)
{
    // A sphere of radius 5 as SAB (the fuzz target's seed, its last byte
    // being the target's resolution).
    std::string sab = kortest::ReadFile(kortest::SourceDir() / "fuzz/acis/seeds/sphere.sab");
    sab.pop_back();
    // Views the string's bytes in place, without copying, for fromSab.
    const auto bytes = [](const std::string& data) {
        return std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(data.data()), data.size());
    };
    std::string error;
    // The full seed must read as one sphere surface of radius exactly 5, so the failures below
    // come only from the cuts and edits.
    const std::optional<AcisRecords> whole = AcisRecords::fromSab(bytes(sab), error);
    ASSERT_TRUE(whole) << error;
    const std::optional<AcisBody> body = AcisBodyReader::read(*whole, error);
    ASSERT_TRUE(body) << error;
    ASSERT_EQ(body->surfaces.size(), 1u);
    EXPECT_EQ(body->surfaces[0].kind(), AcisSurface::Kind::Sphere);
    EXPECT_EQ(body->surfaces[0].radius(), 5.0);
    // Each cut, from empty to one byte short, must fail either while splitting records or while
    // building the body, and must leave a message.
    for (std::size_t size = 0; size < sab.size(); ++size) {
        error.clear();
        const std::optional<AcisRecords> cut = AcisRecords::fromSab(bytes(sab.substr(0, size)), error);
        // read runs only when fromSab produced records, so both stages share one error string.
        EXPECT_FALSE(cut && AcisBodyReader::read(*cut, error)) << size;
        EXPECT_FALSE(error.empty()) << size;
    }
    // Each entry swaps the first occurrence of one byte string for another and names the reason
    // expected in the error.
    const struct
    {
        std::string from, to, reason;
    } broken[] = {
        {"\x0d\x04"
         "face",
         "\x1f\x04"
         "face",
         "unknown SAB tag"},
        {"\x0e\x06sphere", "\x0e\x06sphera", "unsupported surface sphera-surface"},
        {std::string("\x0c\x02\x00\x00\x00", 5), std::string("\x0c\x07\x00\x00\x00", 5),
         "beyond the records"},
        {std::string("\x06\x00\x00\x00\x00\x00\x00\x14\x40", 9),
         std::string("\x06\x00\x00\x00\x00\x00\x00\xf8\x7f", 9), "bad number"},
    };
    for (const auto& b : broken) {
        std::string data = sab;
        const std::size_t at = data.find(b.from);
        // The pattern must be present in the seed; otherwise the case would test nothing.
        ASSERT_NE(at, std::string::npos) << b.reason;
        data.replace(at, b.from.size(), b.to);
        error.clear();
        const std::optional<AcisRecords> records = AcisRecords::fromSab(bytes(data), error);
        EXPECT_FALSE(records && AcisBodyReader::read(*records, error)) << b.reason;
        EXPECT_NE(error.find(b.reason), std::string::npos) << b.reason << ": " << error;
    }
}

TEST_F(AcisSolidTest, UnusableDataKeepsTheSolidWithAWarningAndWritesItBack)
{
    // A surface kind the reader does not support, in otherwise sound data.
    const std::string sat = CubeSat("plane-surface|spline-surface");
    const std::string dxf = DrawingWithSat("3DSOLID", "C1", sat);
    const auto result = arxtest::LoadDxfText(dxf);
    ASSERT_TRUE(result.ok) << result.error;
    ASSERT_EQ(result.warnings.size(), 1u);
    // The warning names the entity type, its handle and the surface that stopped it.
    EXPECT_NE(result.warnings[0].find("3DSOLID C1"), std::string::npos) << result.warnings[0];
    EXPECT_NE(result.warnings[0].find("spline-surface"), std::string::npos) << result.warnings[0];
    const std::vector<AcDbObjectId> ids = arxtest::ModelSpaceEntities();
    ASSERT_EQ(ids.size(), 1u);
    AcDb3dSolid* solid = nullptr;
    ASSERT_EQ(acdbOpenObject(solid, ids[0], AcDb::kForRead), Acad::eOk);
    // The solid is kept but has no usable body, so it has no extents.
    EXPECT_TRUE(solid->isNull());
    AcDbExtents box;
    EXPECT_NE(solid->getGeomExtents(box), Acad::eOk);
    solid->close();

    // Written as a drawing and read again, the data is still there.
    const std::string written =
        DxfDrawingWriter::writeText(*acdbHostApplicationServices()->workingDatabase());
    arxtest::ResetHost();
    const auto again = arxtest::LoadDxfText(written);
    ASSERT_TRUE(again.ok) << again.error;
    ASSERT_EQ(again.warnings.size(), 1u);
    EXPECT_NE(
        again.warnings[0].find("C1 has ACIS data that cannot be used: unsupported surface spline-surface"),
        std::string::npos)
        << again.warnings[0];
}

TEST_F(AcisSolidTest, ExplodingGivesRegionsForStraightPlaneFacesAndBodiesForTheRest)
{
    struct Case
    {
        std::string sat;
        int regions, bodies;
    };
    const Case cases[] = {
        {CubeSat(), 6, 0},
        // The cube's top face alone: a sheet, which exploding cannot part.
        {CubeSat("face $-1 -1 $-1 $4 $9|face $-1 -1 $-1 $-1 $9"), 1, 0},
    };
    for (const Case& c : cases) {
        std::string error;
        const std::optional<ArxModelerBody> body = ArxModelerBody::parse(c.sat, error);
        ASSERT_TRUE(body) << error;
        std::unique_ptr<AcDbBody> entity(new AcDbBody);
        entity->setBody(&*body);
        AcDbVoidPtrArray pieces;
        ASSERT_EQ(entity->explode(pieces), Acad::eOk);
        int regions = 0, bodies = 0;
        double area = 0.0;
        for (int i = 0; i < pieces.length(); ++i) {
            std::unique_ptr<AcDbEntity> piece(static_cast<AcDbEntity*>(pieces[i]));
            if (const auto* region = AcDbRegion::cast(piece.get())) {
                ++regions;
                const std::vector<AcGePoint3d>& corners = region->face()->corners();
                // The face's area is taken from two sides meeting at corner 0, so a 2 x 2 square
                // gives 4.
                area += (corners[1] - corners[0]).crossProduct(corners[3] - corners[0]).length();
            }
            bodies += AcDbBody::cast(piece.get()) != nullptr;
        }
        EXPECT_EQ(regions, c.regions);
        EXPECT_EQ(bodies, c.bodies);
        // Every region is one cube face, so the total is 4 per region.
        EXPECT_NEAR(area, 4.0 * c.regions, 1e-12);
    }
}

TEST_F(AcisSolidTest, CorpusSolidExplodesIntoOnePiecePerFace)
{
    KOR_REQUIRE_SHARED();
    ASSERT_TRUE(arxtest::LoadDxf((kortest::SharedDir() / "corpus/dxf/ezdxf/3dsolids.dxf").string()).ok);
    // The box with a quarter cylinder cut from an edge: five plane faces
    // with straight edges, two with an arc, the cylinder.
    const ArxModelerBody body = LoadedBodies().at("A5");
    std::unique_ptr<AcDb3dSolid> solid(new AcDb3dSolid);
    solid->setBody(&body);
    AcDbVoidPtrArray pieces;
    ASSERT_EQ(solid->explode(pieces), Acad::eOk);
    int regions = 0;
    double area = 0.0;
    for (int i = 0; i < pieces.length(); ++i) {
        std::unique_ptr<AcDbEntity> piece(static_cast<AcDbEntity*>(pieces[i]));
        regions += AcDbRegion::cast(piece.get()) != nullptr;
        if (const auto* face = AcDbBody::cast(piece.get())) {
            AcDbVoidPtrArray again;
            // A body made from a single face cannot be exploded again.
            EXPECT_EQ(face->explode(again), Acad::eCannotExplodeEntity);
            area += Facts(face->body()->triangles(10.0)).area;
        }
    }
    // Eight pieces, one per face: five regions and three bodies.
    EXPECT_EQ(pieces.length(), 8);
    EXPECT_EQ(regions, 5);
    // The top less a quarter disc, the quarter disc under the cut, and the
    // quarter cylinder's side.
    EXPECT_NEAR(area, 100 + 2 * kPi * 5 / 4 * 5, 0.1);
}

TEST_F(AcisSolidTest, RegionsReadTheirPlaneFaceFromAcisData)
{
    // The chain is cut after the first face, so only the square at z = 0 is left.
    const std::string face = CubeSat("face $-1 -1 $-1 $4 $9|face $-1 -1 $-1 $-1 $9");
    const auto result = arxtest::LoadDxfText(DrawingWithSat("REGION", "D1", face));
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_TRUE(result.warnings.empty());
    const std::vector<AcDbObjectId> ids = arxtest::ModelSpaceEntities();
    ASSERT_EQ(ids.size(), 1u);
    AcDbRegion* region = nullptr;
    ASSERT_EQ(acdbOpenObject(region, ids[0], AcDb::kForRead), Acad::eOk);
    ASSERT_NE(region->face(), nullptr);
    EXPECT_EQ(region->face()->corners().size(), 4u);
    region->close();

    // A whole cube is not a region.
    arxtest::ResetHost();
    const auto cube = arxtest::LoadDxfText(DrawingWithSat("REGION", "D2", CubeSat()));
    // A whole cube given as a REGION is skipped with a warning, not loaded.
    ASSERT_EQ(cube.warnings.size(), 1u);
    EXPECT_NE(cube.warnings[0].find("REGION D2 skipped"), std::string::npos) << cube.warnings[0];
}

TEST(AcisPolygonTriangulatorTest, OutlineWithHolesIsCoveredOnceWithEveryCornerUsed)
{
    using P = AcisPolygonTriangulator::Point;
    // A 10 x 4 outline with collinear corners along its long sides, and two
    // square holes (clockwise), one touching the height of a side corner.
    std::vector<P> outline;
    // The outline runs counter-clockwise: along y = 0 and back along y = 4, with a corner at every
    // whole x.
    for (int i = 0; i <= 10; ++i)
        outline.push_back({double(i), 0});
    for (int i = 10; i >= 0; --i)
        outline.push_back({double(i), 4});
    const std::vector<std::vector<P>> holes = {{{1, 1}, {1, 3}, {3, 3}, {3, 1}},
                                               {{6, 1}, {6, 2}, {7, 2}, {7, 1}}};
    const auto triangles = AcisPolygonTriangulator::triangulate(outline, holes);
    // Triangle indices count the outline first, then each hole in turn, so the corners are
    // gathered in the same order.
    std::vector<P> all = outline;
    for (const auto& hole : holes)
        all.insert(all.end(), hole.begin(), hole.end());
    double area = 0.0;
    std::map<std::pair<int, int>, int> edges;
    std::vector<int> used(all.size(), 0);
    for (const auto& t : triangles) {
        const P &a = all[t[0]], &b = all[t[1]], &c = all[t[2]];
        // Twice the signed area; it is positive only for a counter-clockwise triangle with some
        // area.
        const double twice = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
        EXPECT_GT(twice, 0.0); // counter-clockwise, no slivers
        area += twice / 2;
        for (int k = 0; k < 3; ++k) {
            ++edges[{t[k], t[(k + 1) % 3]}];
            ++used[t[k]];
        }
    }
    // The 10 x 4 outline less the 2 x 2 and 1 x 1 holes: 40 - 4 - 1 = 35.
    EXPECT_NEAR(area, 40 - 4 - 1, 1e-12);
    // Every corner is used, including the collinear ones along the long sides.
    for (std::size_t i = 0; i < all.size(); ++i)
        EXPECT_GT(used[i], 0) << "corner " << i;
    // No directed edge occurs twice, so no two triangles overlap.
    for (const auto& [edge, count] : edges)
        EXPECT_EQ(count, 1);
}

} // namespace
