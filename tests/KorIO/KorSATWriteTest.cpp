// Writing SAT files: record numbering and text, coedge partners, several
// bodies, meshes without faces or with faces that bound no area, failures to
// write, and files read back by ezdxf's ACIS reader.
#include <algorithm>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "FrontEndScope.h"
#include "FrontEnd.h"
#include "KorProgress.h"
#include "KorSAT.h"
#include "QueuedFrontEnd.h"
#include "TestSupport.h"
#include "TextLines.h"

namespace {

using textlines::Lines;

// The records of a file written by MeshToSAT, after checking its header and
// end mark; the number of bodies in the header goes to bodies.
std::vector<std::string> Records(const std::filesystem::path& path, int* bodies = nullptr)
{
    const std::vector<std::string> lines = Lines(kortest::ReadFile(path));
    EXPECT_GE(lines.size(), 4u);
    if (lines.size() < 4)
        return {};
    int count = -1;
    EXPECT_EQ(1, sscanf(lines[0].c_str(), "400 0 %d 0", &count)) << lines[0];
    if (bodies)
        *bodies = count;
    EXPECT_EQ(0, lines[1].rfind("21 Orvane SAT Translator 8 ACIS 4.0 ", 0)) << lines[1];
    const std::string date = lines[1].substr(lines[1].find("4.0 ") + 4);
    EXPECT_EQ(std::to_string(date.size() - date.find(' ') - 1), date.substr(0, date.find(' '))) << lines[1];
    EXPECT_EQ("1 9.9999999999999995e-007 1e-010", lines[2]);
    EXPECT_EQ("End-of-ACIS-data", lines.back());
    return std::vector<std::string>(lines.begin() + 3, lines.end() - 1);
}

nlohmann::json Check(const std::filesystem::path& path)
{
    const kortest::CommandResult checked = kortest::RunChecker("check_sat.py", path, {"--strict"});
    EXPECT_EQ(0, checked.exitCode) << checked.err << checked.out << kortest::ReadFile(path);
    return checked.exitCode == 0 ? nlohmann::json::parse(checked.out) : nlohmann::json();
}

ON_Mesh Tetrahedron()
{
    ON_Mesh mesh;
    mesh.SetVertex(0, ON_3dPoint(0, 0, 0));
    mesh.SetVertex(1, ON_3dPoint(1, 0, 0));
    mesh.SetVertex(2, ON_3dPoint(0, 1, 0));
    mesh.SetVertex(3, ON_3dPoint(0, 0, 1));
    mesh.SetTriangle(0, 0, 2, 1);
    mesh.SetTriangle(1, 0, 1, 3);
    mesh.SetTriangle(2, 1, 2, 3);
    mesh.SetTriangle(3, 2, 0, 3);
    return mesh;
}

// Gives the tests the partner search and the two lookups.
class SatAccess : public KorSAT
{
  public:
    using KorSAT::GetCoedgeFromEdge;
    using KorSAT::GetEdgeFromVertex;
    using KorSAT::SetCoedgePartners;
};

// Field n of a record, counted from 0 after its type; -1 is the type.
std::string Field(const std::string& record, int index)
{
    std::vector<std::string> words;
    size_t start = 0;
    for (size_t end; (end = record.find(' ', start)) != std::string::npos; start = end + 1)
        words.push_back(record.substr(start, end - start));
    words.push_back(record.substr(start));
    return size_t(index + 2) < words.size() ? words[size_t(index + 2)] : "";
}

} // namespace

TEST(KorSATWrite, OneTriangleExactly)
{
    kortest::ScratchDir dir;
    ON_Mesh mesh;
    mesh.SetVertex(0, ON_3dPoint(0, 0, 0));
    mesh.SetVertex(1, ON_3dPoint(2, 0, 0));
    mesh.SetVertex(2, ON_3dPoint(0, 1.23456789, 0));
    mesh.SetTriangle(0, 0, 1, 2);
    const auto path = dir / "t.sat";
    ASSERT_EQ(1, KorSAT::MeshToSAT(mesh, CString(path.c_str()), 0));
    int bodies = 0;
    // The plane's normal is the cross product of the first two sides, whose
    // x is -0. Topology edges join (0,1), (0,2) and (1,2); the face runs 2->0, 0->1, 1->2.
    EXPECT_EQ((std::vector<std::string>{
                  "-0 body $1 $2 $-1 $-1 #",
                  "-1 name_attrib-gen-attrib $-1 $-1 $-1 $0 keep keep_kept ignore 4 Part #",
                  "-2 lump $3 $-1 $4 $0 #",
                  "-3 rgb_color-st-attrib $-1 $-1 $-1 $2 0.75294117647058822 0.75294117647058822 "
                  "0.75294117647058822 #",
                  "-4 shell $-1 $-1 $-1 $5 $-1 $2 #",
                  "-5 face $-1 $-1 $6 $4 $-1 $7 forward single #",
                  "-6 loop $-1 $-1 $8 $5 #",
                  "-7 plane-surface $-1 0.000000 0.000000 0.000000 -0.000000 0.000000 1.000000 2.000000 "
                  "0.000000 0.000000 forward_v I I I I #",
                  "-8 coedge $-1 $9 $10 $-1 $12 reversed $6 $-1 #",
                  "-9 coedge $-1 $10 $8 $-1 $11 forward $6 $-1 #",
                  "-10 coedge $-1 $8 $9 $-1 $13 forward $6 $-1 #",
                  "-11 edge $-1 $17 $18 $9 $14 forward #",
                  "-12 edge $-1 $17 $19 $8 $15 forward #",
                  "-13 edge $-1 $18 $19 $10 $16 forward #",
                  "-14 straight-curve $-1 0.000000 0.000000 0.000000 2.000000 0.000000 0.000000 I I #",
                  "-15 straight-curve $-1 0.000000 0.000000 0.000000 0.000000 1.234568 0.000000 I I #",
                  "-16 straight-curve $-1 2.000000 0.000000 0.000000 -2.000000 1.234568 0.000000 I I #",
                  "-17 vertex $-1 $11 $20 #",
                  "-18 vertex $-1 $11 $21 #",
                  "-19 vertex $-1 $12 $22 #",
                  "-20 point $-1 0.000000 0.000000 0.000000 #",
                  "-21 point $-1 2.000000 0.000000 0.000000 #",
                  "-22 point $-1 0.000000 1.234568 0.000000 #",
              }),
              Records(path, &bodies));
    EXPECT_EQ(1, bodies);
    KOR_REQUIRE_SHARED(); // the rest compares with the independent checker
    const nlohmann::json summary = Check(path);
    EXPECT_EQ(400, summary["version"]);
    EXPECT_EQ(23, summary["records"]);
    EXPECT_EQ(1, summary["faces"]);
    EXPECT_EQ(3, summary["coedges_without_partner"]);
}

TEST(KorSATWrite, ClosedTetrahedronPairsEveryCoedge)
{
    kortest::ScratchDir dir;
    const auto path = dir / "tet.sat";
    ASSERT_EQ(1, KorSAT::MeshToSAT(Tetrahedron(), CString(path.c_str()), 1)); // with the progress display
    const std::vector<std::string> records = Records(path);
    // Coedges name their partner (field 3) and edge (field 4); every partner
    // is mutual and lies on the same edge.
    int coedges = 0;
    for (const std::string& record : records) {
        if (Field(record, -1) != "coedge")
            continue;
        ++coedges;
        const int self = -std::stoi(record.substr(0, record.find(' ')));
        const int partner = std::stoi(Field(record, 3).substr(1));
        ASSERT_GE(partner, 0) << record;
        const std::string& other = records[size_t(partner)];
        EXPECT_EQ("$" + std::to_string(self), Field(other, 3)) << record << " / " << other;
        EXPECT_EQ(Field(record, 4), Field(other, 4));
    }
    EXPECT_EQ(12, coedges);
    // Each edge names the coedge of the first face that uses it.
    for (const std::string& record : records) {
        if (Field(record, -1) != "edge")
            continue;
        const int coedge = std::stoi(Field(record, 3).substr(1));
        const int self = -std::stoi(record.substr(0, record.find(' ')));
        EXPECT_EQ("$" + std::to_string(self), Field(records[size_t(coedge)], 4)) << record;
        for (int other = 0; other < coedge; ++other)
            EXPECT_FALSE(Field(records[size_t(other)], -1) == "coedge" &&
                         Field(records[size_t(other)], 4) == "$" + std::to_string(self))
                << record;
    }
    KOR_REQUIRE_SHARED(); // the rest compares with the independent checker
    const nlohmann::json summary = Check(path);
    EXPECT_EQ(4, summary["faces"]);
    EXPECT_EQ(6, summary["edges"]);
    EXPECT_EQ(4, summary["vertices"]);
    EXPECT_EQ(0, summary["coedges_without_partner"]);
    EXPECT_EQ(nlohmann::json({{0.0, 0.0, 0.0}, {1.0, 1.0, 1.0}}), summary["bbox"]);
}

TEST(KorSATWrite, FaceNumbersAdvanceByItsCoedges)
{
    kortest::ScratchDir dir;
    ON_Mesh mesh;
    for (int i = 0; i < 6; ++i)
        mesh.SetVertex(i, ON_3dPoint(i / 2, i % 2, 0));
    mesh.SetQuad(0, 0, 2, 3, 1);
    mesh.SetTriangle(1, 2, 4, 3);
    mesh.SetQuad(2, 3, 4, 5, 1); // folds back over the others; numbering only
    const auto path = dir / "q.sat";
    ASSERT_EQ(1, KorSAT::MeshToSAT(mesh, CString(path.c_str()), 0));
    std::vector<std::string> faces;
    for (const std::string& record : Records(path))
        if (Field(record, -1) == "face")
            faces.push_back(record.substr(0, record.find(" face")) + " next " + Field(record, 1));
    EXPECT_EQ((std::vector<std::string>{"-5 next $12", "-12 next $18", "-18 next $-1"}), faces);
}

TEST(KorSATWrite, SeveralBodies)
{
    kortest::ScratchDir dir;
    const auto path = dir / "b.sat";
    ON_ClassArray<ON_Mesh> meshes;
    ASSERT_EQ(1, KorSAT::MeshToSAT(meshes, CString(path.c_str()), 0, 0));
    int bodies = -1;
    EXPECT_TRUE(Records(path, &bodies).empty());
    EXPECT_EQ(0, bodies);

    meshes.Append(Tetrahedron());
    meshes.Append(Tetrahedron());
    ASSERT_EQ(1, KorSAT::MeshToSAT(meshes, CString(path.c_str()), 0, 0));
    const std::vector<std::string> records = Records(path, &bodies);
    EXPECT_EQ(2, bodies);
    // A tetrahedron takes 4 + 4 * 6 + 2 * 6 + 2 * 4 = 48 numbers after its body.
    ASSERT_EQ(98u, records.size());
    EXPECT_EQ("-0 body $2 $3 $-1 $-1 #", records[0]);
    EXPECT_EQ("-1 body $50 $51 $-1 $-1 #", records[1]);
    EXPECT_EQ(0, records[2].rfind("-2 name_attrib-gen-attrib ", 0));
    EXPECT_EQ(0, records[50].rfind("-50 name_attrib-gen-attrib $-1 $-1 $-1 $1 ", 0));
    for (size_t i = 0; i < records.size(); ++i)
        EXPECT_EQ(0, records[i].rfind("-" + std::to_string(i) + " ", 0)) << records[i];
    if (!kortest::SharedDir().empty()) {
        EXPECT_EQ(2, Check(path)["bodies"]);
    }

    ASSERT_EQ(1, KorSAT::MeshToSAT(meshes, CString(path.c_str()), 1, 0));
    // One body of eight faces, the two copies sharing their 4 vertices and 6 edges.
    EXPECT_EQ(1u + 4 + 8 * 6 + 2 * 6 + 2 * 4, Records(path, &bodies).size());
    EXPECT_EQ(1, bodies);
}

TEST(KorSATWrite, MeshesWithoutFacesOrWithFacesWithoutArea)
{
    kortest::ScratchDir dir;
    const auto path = dir / "d.sat";
    // An unused vertex still gets its vertex (naming no edge) and point.
    ON_Mesh mesh = Tetrahedron();
    mesh.SetVertex(4, ON_3dPoint(5, 5, 5));
    ASSERT_EQ(1, KorSAT::MeshToSAT(mesh, CString(path.c_str()), 0));
    std::vector<std::string> records = Records(path);
    EXPECT_EQ("-45 vertex $-1 $-1 $50 #", records[45]);
    EXPECT_EQ("-50 point $-1 5.000000 5.000000 5.000000 #", records[50]);

    // Faces naming a missing vertex, collapsed to a line or folded are left
    // out; a quad with one collapsed side is written as a triangle.
    ON_Mesh bad;
    for (int i = 0; i < 4; ++i)
        bad.SetVertex(i, ON_3dPoint(i % 2, i / 2, 0));
    bad.SetVertex(4, ON_3dPoint(1, 0, 0)); // at vertex 1
    bad.SetQuad(0, 0, 1, 4, 3);            // side 1-4 has no length
    bad.SetTriangle(1, 0, 7, 2);
    bad.SetTriangle(2, 1, 4, 2);
    bad.SetQuad(3, 0, 1, 0, 3);
    bad.SetTriangle(4, 1, 3, 2);
    ASSERT_EQ(1, KorSAT::MeshToSAT(bad, CString(path.c_str()), 0));
    records = Records(path);
    EXPECT_EQ(2, std::count_if(records.begin(), records.end(),
                               [](const std::string& r) { return Field(r, -1) == "face"; }));
    EXPECT_EQ(6, std::count_if(records.begin(), records.end(),
                               [](const std::string& r) { return Field(r, -1) == "coedge"; }));

    // No faces at all: a shell without faces.
    ON_Mesh points;
    points.SetVertex(0, ON_3dPoint(1, 2, 3));
    ASSERT_EQ(1, KorSAT::MeshToSAT(points, CString(path.c_str()), 0));
    records = Records(path);
    EXPECT_EQ("-4 shell $-1 $-1 $-1 $-1 $-1 $2 #", records[4]);
    EXPECT_EQ("-5 vertex $-1 $-1 $6 #", records[5]);
    KOR_REQUIRE_SHARED(); // the rest compares with the independent checker
    EXPECT_EQ(0, Check(path)["faces"]);
}

TEST(KorSATWrite, PartnersWhereThreeFacesMeet)
{
    // Three triangles on the edge between vertices 0 and 1.
    ON_Mesh mesh;
    mesh.SetVertex(0, ON_3dPoint(0, 0, 0));
    mesh.SetVertex(1, ON_3dPoint(1, 0, 0));
    mesh.SetVertex(2, ON_3dPoint(0, 1, 0));
    mesh.SetVertex(3, ON_3dPoint(0, -1, 0));
    mesh.SetVertex(4, ON_3dPoint(0, 0, 1));
    mesh.SetTriangle(0, 0, 1, 2);
    mesh.SetTriangle(1, 1, 0, 3);
    mesh.SetTriangle(2, 0, 1, 4);
    kortest::ScratchDir dir;
    const auto path = dir / "three.sat";
    ASSERT_EQ(1, KorSAT::MeshToSAT(mesh, CString(path.c_str()), 0));
    // The shared sides: coedge 9 of face 5, 15 of face 11, 21 of face 17.
    // The first face ends paired with the last; both others name the first.
    const std::vector<std::string> records = Records(path);
    EXPECT_EQ("$21", Field(records[9], 3));
    EXPECT_EQ("$9", Field(records[15], 3));
    EXPECT_EQ("$9", Field(records[21], 3));
}

TEST(KorSATWrite, PartnerSearchMatchesTheFaceByFaceScan)
{
    // Random faces over a few edges, repeats inside a face included, against
    // the plain scan of every other face.
    std::mt19937 random(7);
    KorProgress bar(L"", L"", 0.0, 100.0, nullptr);
    for (int round = 0; round < 200; ++round) {
        const int count = std::uniform_int_distribution<int>(0, 8)(random);
        std::vector<stSATPlanarFace> faces(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i) {
            stSATPlanarFace& f = faces[size_t(i)];
            f.quad = int(random() % 2);
            for (int k = 0; k < 4; ++k) {
                f.edge[k] = 100 + int(random() % 5);
                f.coedge[k] = 1000 + 10 * i + k;
            }
            if (!f.quad) {
                f.edge[3] = f.edge[2];
                f.coedge[3] = f.coedge[2];
            }
        }
        std::vector<stSATPlanarFace> expected = faces;
        for (auto& f : expected)
            std::fill(std::begin(f.partner), std::end(f.partner), -1);
        for (int i = 0; i < count; ++i) {
            for (int k = 0; k < (expected[size_t(i)].quad ? 4 : 3); ++k) {
                if (expected[size_t(i)].partner[k] != -1)
                    continue;
                for (int j = 0; j < count; ++j) {
                    for (int m = 0; j != i && m < (expected[size_t(j)].quad ? 4 : 3); ++m) {
                        if (expected[size_t(j)].edge[m] == expected[size_t(i)].edge[k]) {
                            expected[size_t(i)].partner[k] = expected[size_t(j)].coedge[m];
                            expected[size_t(j)].partner[m] = expected[size_t(i)].coedge[k];
                            break;
                        }
                    }
                }
            }
        }
        stSATPlanarFace* array = faces.data();
        SatAccess::SetCoedgePartners(array, count, 0, bar);
        for (int i = 0; i < count; ++i)
            for (int k = 0; k < 4; ++k)
                ASSERT_EQ(expected[size_t(i)].partner[k], faces[size_t(i)].partner[k])
                    << round << " " << i << k;
    }
}

TEST(KorSATWrite, Lookups)
{
    stSATPlanarFace faces[2] = {};
    faces[0] = {0, 5, 12, 6, 7, {8, 9, 10, 10}, {}, {30, 31, 32, 32}, {}, {}, {}, {}};
    faces[1] = {1, 12, -1, 13, 14, {15, 16, 17, 18}, {}, {31, 33, 34, 35}, {}, {}, {}, {}};
    stSATPlanarFace* f = faces;
    struct
    {
        int edge, coedge;
    } cases[] = {{31, 9}, {35, 18}, {32, 10}, {36, -1}};
    for (const auto& c : cases)
        EXPECT_EQ(c.coedge, SatAccess::GetCoedgeFromEdge(f, 2, c.edge)) << c.edge;
    stSATEdge edges[2] = {{30, 40, 41}, {31, 41, 42}};
    stSATEdge* e = edges;
    EXPECT_EQ(30, SatAccess::GetEdgeFromVertex(e, 2, 41));
    EXPECT_EQ(31, SatAccess::GetEdgeFromVertex(e, 2, 42));
    EXPECT_EQ(-1, SatAccess::GetEdgeFromVertex(e, 2, 43));
}

TEST(KorSATWrite, ProgressDisplayOnlyWhenAskedFor)
{
    QueuedFrontEnd frontEnd;
    const FrontEndScope frontEndScope(frontEnd);
    kortest::ScratchDir dir;
    const auto quiet = dir / "quiet.sat", shown = dir / "shown.sat";
    EXPECT_EQ(1, KorSAT::MeshToSAT(Tetrahedron(), CString(quiet.c_str()), 0));
    EXPECT_TRUE(frontEnd.Record().empty());
    EXPECT_EQ(1, KorSAT::MeshToSAT(Tetrahedron(), CString(shown.c_str()), 1));
    const auto begins = frontEnd.Record(ShownItem::Kind::ProgressBegin);
    ASSERT_EQ(1u, begins.size());
    EXPECT_EQ(CString(L"Processing mesh"), begins[0].caption);
    const auto updates = frontEnd.Record(ShownItem::Kind::ProgressUpdate);
    ASSERT_FALSE(updates.empty());
    EXPECT_EQ(1.0, updates.back().fraction); // every step taken: 3 per face, 2 per edge and vertex
    EXPECT_EQ(1u, frontEnd.Record(ShownItem::Kind::ProgressEnd).size());
    // The display changes nothing in the file but the date.
    EXPECT_EQ(Records(quiet), Records(shown));
}

TEST(KorSATWrite, FailuresToWrite)
{
    kortest::ScratchDir dir;
    for (const CString& path : {CString((dir / "no" / "such.sat").c_str()), CString(L"/dev/full")}) {
        KorSAT::SetError(L"");
        EXPECT_EQ(0, KorSAT::MeshToSAT(Tetrahedron(), path, 0));
        EXPECT_EQ(CString(L"Unable to write to file"), KorSAT::GetError());
    }
}

// Arbitrary meshes (missing vertices, repeated corners, none at all) still
// give a file that ezdxf reads whole.
TEST(KorSATWrite, ArbitraryMeshesStayReadable)
{
    KOR_REQUIRE_SHARED();
    kortest::ScratchDir dir;
    std::mt19937 random(20261212);
    const auto number = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    for (int round = 0; round < 4; ++round) {
        ON_ClassArray<ON_Mesh> meshes;
        for (int m = number(0, 3); m > 0; --m) {
            ON_Mesh& mesh = meshes.AppendNew();
            const int vertices = number(0, 10);
            // Few distinct positions, so corners often meet or repeat.
            for (int i = 0; i < vertices; ++i)
                mesh.SetVertex(i, ON_3dPoint(number(0, 2), number(0, 2), number(0, 1)));
            for (int i = number(0, 12); i > 0; --i) {
                ON_MeshFace face;
                for (int& vi : face.vi)
                    vi = number(-1, vertices);
                if (number(0, 1))
                    face.vi[3] = face.vi[2];
                mesh.m_F.Append(face);
            }
        }
        const auto path = dir / "random.sat";
        ASSERT_EQ(1, KorSAT::MeshToSAT(meshes, CString(path.c_str()), number(0, 1), 0));
        const kortest::CommandResult checked = kortest::RunChecker("check_sat.py", path);
        ASSERT_EQ(0, checked.exitCode) << checked.err << kortest::ReadFile(path);
        const nlohmann::json summary = nlohmann::json::parse(checked.out);
        EXPECT_FALSE(summary.contains("warnings")) << checked.out;
    }
}
