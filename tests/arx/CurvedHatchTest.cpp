// Hatches bounded by circular arcs (bulged polyline paths, arc edges, full
// circles) and elliptic arcs: pattern lines cut at the exact arcs as
// ezdxf's hatching cuts them, solid fills that follow the arcs, and arcs
// written back as arcs.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <numbers>

#include "HostTest.h"
#include "TestSupport.h"

#include "ArxKeptEntity.h"
#include "DxfDrawingWriter.h"
#include "arx.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using CurvedHatchTest = HostTest;

bool HaveEzdxf()
{
    return kortest::RunCommand({"/usr/bin/python3", "-c", "import ezdxf"}).exitCode == 0;
}

// ezdxf's report of a drawing's hatches (tests/arx/curved_hatches.py).
json EzdxfHatches(const fs::path& drawing, bool write)
{
    std::vector<std::string> args{"/usr/bin/python3", (kortest::SourceDir() / "tests/arx/curved_hatches.py").string()};
    if (!write)
        args.push_back("--read");
    args.push_back(drawing.string());
    const kortest::CommandResult run = kortest::RunCommand(args);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    return run.exitCode == 0 ? json::parse(run.out) : json();
}

struct Segment
{
    AcGePoint3d start, end;
};

// The loaded hatches exploded into their pattern lines; nothing may be
// kept unmodelled.
std::vector<std::vector<Segment>> ExplodedHatches()
{
    std::vector<std::vector<Segment>> hatches;
    for (AcDbObjectId id : arxtest::ModelSpaceEntities()) {
        AcDbEntity* entity = nullptr;
        EXPECT_EQ(acdbOpenObject(entity, id, AcDb::kForRead), Acad::eOk);
        EXPECT_EQ(ArxKeptEntity::cast(entity), nullptr) << "kept as read, not modelled";
        if (const AcDbHatch* hatch = AcDbHatch::cast(entity)) {
            AcDbVoidPtrArray pieces;
            EXPECT_EQ(hatch->explode(pieces), Acad::eOk);
            std::vector<Segment>& lines = hatches.emplace_back();
            for (int i = 0; i < pieces.length(); ++i) {
                auto* piece = static_cast<AcDbEntity*>(pieces[i]);
                if (const AcDbLine* line = AcDbLine::cast(piece))
                    lines.push_back({line->startPoint(), line->endPoint()});
                else if (const AcDbPoint* point = AcDbPoint::cast(piece))
                    lines.push_back({point->position(), point->position()});
                delete piece;
            }
        }
        entity->close();
    }
    return hatches;
}

// Every line of ezdxf's is one of ours within tolerance, and no more.
void ExpectLinesAsEzdxf(const std::vector<Segment>& ours, const json& theirs, double tolerance,
                        const std::string& what)
{
    std::vector<bool> used(ours.size());
    for (const json& line : theirs) {
        const AcGePoint3d s(line[0][0].get<double>(), line[0][1].get<double>(), 0.0);
        const AcGePoint3d e(line[1][0].get<double>(), line[1][1].get<double>(), 0.0);
        const auto match = std::find_if(ours.begin(), ours.end(), [&](const Segment& o) {
            const bool same = o.start.distanceTo(s) < tolerance && o.end.distanceTo(e) < tolerance;
            const bool turned = o.start.distanceTo(e) < tolerance && o.end.distanceTo(s) < tolerance;
            return (same || turned) && !used[static_cast<std::size_t>(&o - ours.data())];
        });
        ASSERT_NE(match, ours.end()) << what << ": no line of ours for ezdxf's " << line;
        used[static_cast<std::size_t>(match - ours.begin())] = true;
    }
    EXPECT_EQ(ours.size(), theirs.size()) << what;
}

TEST_F(CurvedHatchTest, PatternLinesAreCutAtTheArcsAsEzdxfCutsThem)
{
    if (!HaveEzdxf())
        GTEST_SKIP() << "python3-ezdxf is not installed";
    kortest::ScratchDir dir;
    const fs::path in = dir / "in.dxf";
    const json expected = EzdxfHatches(in, true);
    ASSERT_TRUE(expected.is_array());
    const DxfDrawingReader::Result loaded = arxtest::LoadDxf(in.string());
    ASSERT_TRUE(loaded.ok) << loaded.error;
    EXPECT_EQ(loaded.warnings, std::vector<std::string>());
    const std::vector<std::vector<Segment>> ours = ExplodedHatches();
    ASSERT_EQ(ours.size(), expected.size());
    // The drawing spans about 90 units.
    constexpr double kTolerance = 90 * 1e-6;
    for (std::size_t k = 0; k < ours.size(); ++k)
        ExpectLinesAsEzdxf(ours[k], expected[k]["lines"], kTolerance, "hatch " + std::to_string(k));

    // Written back, the paths keep their kinds of edges and ezdxf lays the
    // same lines in them.
    const fs::path out = dir / "out.dxf";
    const DxfDrawingWriter::Result written =
        DxfDrawingWriter::writeFile(*acdbHostApplicationServices()->workingDatabase(), out.string());
    ASSERT_TRUE(written.ok) << written.error;
    const json back = EzdxfHatches(out, false);
    ASSERT_EQ(back.size(), expected.size());
    for (std::size_t k = 0; k < back.size(); ++k) {
        EXPECT_EQ(back[k]["pattern"], expected[k]["pattern"]);
        EXPECT_EQ(back[k]["paths"], expected[k]["paths"]);
        ExpectLinesAsEzdxf(ours[k], back[k]["lines"], kTolerance, "written hatch " + std::to_string(k));
    }
}

TEST_F(CurvedHatchTest, CurvedHatchesFromAnotherProgramAreModelled)
{
    KOR_REQUIRE_SHARED();
    if (!HaveEzdxf())
        GTEST_SKIP() << "python3-ezdxf is not installed";
    for (const char* name : {"hatch007_circle.dxf", "hatch008_ellipse.dxf", "hatch009_ellipse.dxf",
                             "hatch010_ellipse.dxf", "hatch011_ellipse.dxf", "hatch023_ellipse.dxf"}) {
        SCOPED_TRACE(name);
        arxtest::ResetHost();
        const fs::path drawing = kortest::SharedDir() / "corpus/dxf/qcad" / name;
        const json expected = EzdxfHatches(drawing, false);
        const DxfDrawingReader::Result loaded = arxtest::LoadDxf(drawing.string());
        ASSERT_TRUE(loaded.ok) << loaded.error;
        const std::vector<std::vector<Segment>> ours = ExplodedHatches();
        ASSERT_EQ(ours.size(), expected.size());
        ASSERT_FALSE(expected[0]["lines"].empty());
        // The drawings span about 100 units.
        for (std::size_t k = 0; k < ours.size(); ++k)
            ExpectLinesAsEzdxf(ours[k], expected[k]["lines"], 1e-6 * 100, name);
    }
}

// A solid fill follows its arcs: a disc of two half circles, a square with
// a round hole, and an ellipse fill their areas within the chords'
// shortfall.
TEST_F(CurvedHatchTest, SolidFillFollowsTheArcs)
{
    constexpr double kPi = std::numbers::pi;
    struct Case
    {
        std::vector<std::vector<AcGePoint2d>> loops;
        std::vector<std::vector<double>> bulges;
        double area;
        std::vector<ArxHatchPattern::EllipseArc> ellipses = {};
    };
    const std::vector<Case> cases{
        {{{AcGePoint2d(-2, 0), AcGePoint2d(2, 0)}}, {{1.0, 1.0}}, kPi * 4},
        {{{AcGePoint2d(-5, -5), AcGePoint2d(5, -5), AcGePoint2d(5, 5), AcGePoint2d(-5, 5)},
          {AcGePoint2d(-1, 1), AcGePoint2d(1, 1)}},
         {{}, {-1.0, -1.0}},
         100 - kPi},
        {{{AcGePoint2d(4, 6)}}, {{}}, kPi * 15, {{AcGePoint2d(1, 2), AcGePoint2d(3, 4), 0.6, 0, 2 * kPi}}},
    };
    for (const Case& c : cases) {
        AcDbHatch hatch;
        for (std::size_t k = 0; k < c.loops.size(); ++k)
            ASSERT_EQ(hatch.appendLoop(AcDbHatch::kDefault, {c.loops[k], c.bulges[k], c.ellipses}), Acad::eOk);
        hatch.setSolidFill();
        AcDbVoidPtrArray pieces;
        ASSERT_EQ(hatch.explode(pieces), Acad::eOk);
        double area = 0.0;
        for (int i = 0; i < pieces.length(); ++i) {
            auto* solid = static_cast<AcDbSolid*>(pieces[i]);
            AcGePoint3d p[4];
            for (Adesk::UInt16 k = 0; k < 4; ++k)
                solid->getPointAt(k, p[k]);
            // Corners in the order 0 1 3 2 go round the piece.
            const AcGePoint3d ring[4] = {p[0], p[1], p[3], p[2]};
            double twice = 0.0;
            for (int k = 0; k < 4; ++k)
                twice += ring[k].x * ring[(k + 1) % 4].y - ring[(k + 1) % 4].x * ring[k].y;
            area += std::abs(twice) / 2.0;
            delete solid;
        }
        EXPECT_NEAR(area, c.area, c.area * 2e-3) << c.area;
    }
    // A loop of two corners bounds nothing unless an arc joins them.
    AcDbHatch hatch;
    EXPECT_EQ(hatch.appendLoop(0, {AcGePoint2d(0, 0), AcGePoint2d(1, 0)}, {0.0, 0.0}), Acad::eInvalidInput);
    EXPECT_EQ(hatch.appendLoop(0, {AcGePoint2d(0, 0), AcGePoint2d(1, 0)}, {0.5}), Acad::eInvalidInput);
    // Nor may an elliptic arc turn more than once, or start at a parameter
    // too large to step along exactly.
    for (const auto& [start, sweep] : {std::pair{0.0, 7.0}, std::pair{1e300, 1.0}, std::pair{0.0, std::nan("")}}) {
        const ArxHatchPattern::EllipseArc arc{AcGePoint2d(0, 0), AcGePoint2d(1, 0), 0.5, start, sweep};
        EXPECT_EQ(hatch.appendLoop(0, ArxHatchPattern::Loop{{AcGePoint2d(1, 0)}, {}, {arc}}), Acad::eInvalidInput)
            << start << " " << sweep;
    }
}

} // namespace
