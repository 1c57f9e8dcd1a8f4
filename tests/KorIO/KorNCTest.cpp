// Reading G-code programs: modal moves into lines, arcs and circles, comments, words that change
// nothing, failures, and programs compared with an independent G-code interpreter.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <cstdio>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "KorNC.h"
#include "TestSupport.h"

namespace {

// Coordinates rounded to six digits; trigonometry noise and -0 print as 0.
std::string Point(const ON_3dPoint& p)
{
    // Values within 1e-9 of zero print as 0, so both -0 and the noise of a cosine at a right angle
    // read "0". %g keeps six significant digits, so 3.5355339 prints as 3.53553.
    const auto clean = [](double v) { return std::fabs(v) < 1e-9 ? 0.0 : v; };
    char text[96];
    std::snprintf(text, sizeof text, "(%g,%g,%g)", clean(p.x), clean(p.y), clean(p.z));
    return text;
}

// One curve as text: a line by its ends, an arc by its centre, radius, start, middle and end, a
// circle by its centre and radius.
std::string Describe(const ON_Curve* curve)
{
    // The line type is tested first, then the NURBS type used for helices, then the arc type. Any
    // other kind of curve reads "?". A helix is shown by its start, the point at the middle of its
    // domain, and its end.
    if (const auto* line = ON_LineCurve::Cast(curve))
        return "L " + Point(line->m_line.from) + "-" + Point(line->m_line.to);
    if (const auto* helix = ON_NurbsCurve::Cast(curve)) {
        const ON_Interval domain = helix->Domain();
        return "H " + Point(helix->PointAtStart()) + " via " + Point(helix->PointAt(domain.Mid())) + " to " +
               Point(helix->PointAtEnd());
    }
    const auto* arc = ON_ArcCurve::Cast(curve);
    if (!arc)
        return "?";
    char radius[32];
    std::snprintf(radius, sizeof radius, " r%g", arc->Radius());
    // A full circle starts and ends at the same point, so only its centre and radius are shown.
    if (arc->IsCircle())
        return "C " + Point(arc->m_arc.Center()) + radius;
    return "A " + Point(arc->m_arc.Center()) + radius + " " + Point(arc->m_arc.StartPoint()) + " via " +
           Point(arc->m_arc.MidPoint()) + " to " + Point(arc->m_arc.EndPoint());
}

std::vector<std::string> Describe(const ON_CurveArray& curves)
{
    std::vector<std::string> out;
    for (int i = 0; i < curves.Count(); ++i)
        out.push_back(Describe(curves[i]));
    return out;
}

// Each call writes the text into its own scratch file. The check is an EXPECT, not an ASSERT, so
// whatever curves were appended are still returned and compared when the result is wrong.
std::vector<std::string> ReadProgram(const std::string& text, int expectedResult = 1)
{
    kortest::ScratchDir dir;
    const auto path = dir / "program.nc";
    kortest::WriteFile(path, text);
    ON_CurveArray curves;
    EXPECT_EQ(expectedResult, KorNC::Read(CString(path.c_str()), curves));
    return Describe(curves);
}

struct ProgramCase
{
    const char* name;
    // That is why most cases start with a "%" line.
    std::string text; // the first line is never interpreted
    std::vector<std::string> curves;
};

TEST(KorNCRead, MovesOfSmallPrograms)
{
    // Worked example, "quarter arc clockwise": the rapid to (0,5) is drawn as a line. The offsets
    // I0 J-5 put the centre at (0,5)+(0,-5)=(0,0), with radius 5. Halfway through the clockwise
    // turn to (5,0), the point is 5·cos45° = 3.53553 on each axis. In "an offset the arc leaves
    // out", the second arc starts at (10,0) with only I-10, so its centre is (0,0) and J is not
    // carried over as -10.
    const std::vector<ProgramCase> cases = {
        {"rapid to the start, two feeds",
         "%\nG0 X0 Y0\nG1 X10 Y0\nG1 X10 Y10\n",
         {"L (0,0,0)-(10,0,0)", "L (10,0,0)-(10,10,0)"}},
        {"one line only", "G1 X10 Y10\n", {}},
        {"first line not interpreted", "G1 X10\nY5\n", {}},
        {"clockwise half circle", "%\nG2 X10 Y0 I5 J0\n", {"A (5,0,0) r5 (0,0,0) via (5,5,0) to (10,0,0)"}},
        {"counterclockwise half circle",
         "%\nG3 X10 Y0 I5 J0\n",
         {"A (5,0,0) r5 (0,0,0) via (5,-5,0) to (10,0,0)"}},
        {"quarter arc clockwise",
         "%\nG0 X0 Y5\nG2 X5 Y0 I0 J-5\n",
         {"L (0,0,0)-(0,5,0)", "A (0,0,0) r5 (0,5,0) via (3.53553,3.53553,0) to (5,0,0)"}},
        {"full circle from I and J alone", "%\nG2 I5 J0\n", {"C (5,0,0) r5"}},
        {"comment in brackets", "%\nG1 X5 (comment X99)\n", {"L (0,0,0)-(5,0,0)"}},
        {"comment after a semicolon", "%\nG1 X5 ; X99\n", {"L (0,0,0)-(5,0,0)"}},
        {"lower case words are words",
         "%\ng1 x5\ng2 x15 i5\n",
         {"L (0,0,0)-(5,0,0)", "A (10,0,0) r5 (5,0,0) via (10,5,0) to (15,0,0)"}},
        {"an offset the arc leaves out is 0, not the last arc's",
         "%\nG0 X0 Y10\nG2 X10 Y0 I0 J-10\nG2 X0 Y-10 I-10\n",
         {"L (0,0,0)-(0,10,0)", "A (0,0,0) r10 (0,10,0) via (7.07107,7.07107,0) to (10,0,0)",
          "A (0,0,0) r10 (10,0,0) via (7.07107,-7.07107,0) to (0,-10,0)"}},
        {"G words alone keep rapid mode",
         "%\nG0 X1\nG90 G17\nX2\nM3\nY2\n",
         {"L (0,0,0)-(1,0,0)", "L (1,0,0)-(2,0,0)", "L (2,0,0)-(2,2,0)"}},
        {"N, F and M words are ignored", "%\nN10 G1 X3 F200 M8\n", {"L (0,0,0)-(3,0,0)"}},
        {"words without blanks", "%\nG1X10Y5\n", {"L (0,0,0)-(10,5,0)"}},
        {"G90 and G21 clear the coordinates but move",
         "%\nG1 X1\nX2 G90 G21\nY1\n",
         {"L (0,0,0)-(1,0,0)", "L (2,0,0)-(2,1,0)"}},
        {"R arcs make no curve but move", "%\nG2 X10 Y0 R5\nG1 Y1\n", {"L (10,0,0)-(10,1,0)"}},
        {"rapid moves are drawn", "%\nG0 X20\n", {"L (0,0,0)-(20,0,0)"}},
        {"coordinates before any mode only set the position",
         "%\nX5 Y5 Z1\nG1 X10\n",
         {"L (5,5,1)-(10,5,1)"}},
        {"modal straight moves",
         "%\nG1 X1\nX2\nY3\n",
         {"L (0,0,0)-(1,0,0)", "L (1,0,0)-(2,0,0)", "L (2,0,0)-(2,3,0)"}},
        {"last line without a line end", "%\nG1 X10 Y20", {"L (0,0,0)-(10,20,0)"}},
        {"CR LF line ends", "%\r\nG1 X10\r\nG1 Y10\r\n", {"L (0,0,0)-(10,0,0)", "L (10,0,0)-(10,10,0)"}},
        {"a letter ends the number before it", "%\nG1X10E5\n", {"L (0,0,0)-(10,0,0)"}},
        {"a move of no length makes no curve", "%\nG1 X0 Y0\n", {}},
        {"a huge G number is no mode", "%\nG99999999999999999999 X1\n", {}},
    };
    // The case name in the failure message tells which program went wrong.
    for (const auto& c : cases)
        EXPECT_EQ(c.curves, ReadProgram(c.text)) << c.name;
}

TEST(KorNCRead, LongLinesAreReadInPiecesOf254Characters)
{
    // The second piece of a long line is a line of its own: its X word moves on its own.
    const std::string longLine = "G1" + std::string(252, ' ') + "X7\n";
    // "G1" plus 252 blanks is 254 characters, which fills the first piece exactly. "X7" is then
    // read as a line of its own, still in G1 mode, so it draws from the origin to (7,0,0).
    EXPECT_EQ((std::vector<std::string>{"L (0,0,0)-(7,0,0)"}), ReadProgram("%\n" + longLine));
}

TEST(KorNCRead, FailuresAndTheErrorText)
{
    kortest::ScratchDir dir;
    ON_CurveArray curves;
    // The curve already in the array shows that the failures append nothing. The later count of 2
    // is this curve plus the one drawn by the successful read.
    curves.Append(new ON_LineCurve(ON_3dPoint(0, 0, 0), ON_3dPoint(1, 0, 0)));

    EXPECT_EQ(0, KorNC::Read(CString((dir / "missing.nc").c_str()), curves));
    EXPECT_EQ(CString(L"Unable to read NC file"), KorNC::GetError());

    kortest::WriteFile(dir / "empty.nc", "");
    EXPECT_EQ(0, KorNC::Read(CString((dir / "empty.nc").c_str()), curves));
    // An empty file gets its own error text, unlike a file that cannot be opened.
    EXPECT_EQ(CString(L"NC file appears to be empty"), KorNC::GetError());

    // A folder opens but cannot be read: not an empty file.
    EXPECT_EQ(0, KorNC::Read(CString(dir.path().c_str()), curves));
    // The error text is the one for an unreadable file, not for an empty one.
    EXPECT_EQ(CString(L"Unable to read NC file"), KorNC::GetError());

    // A success appends and leaves the last error text.
    kortest::WriteFile(dir / "ok.nc", "%\nG1 X5\n");
    EXPECT_EQ(1, KorNC::Read(CString((dir / "ok.nc").c_str()), curves));
    EXPECT_EQ(2, curves.Count());
    // A successful read does not clear the error text left by the failure before it.
    EXPECT_EQ(CString(L"Unable to read NC file"), KorNC::GetError());
}

TEST(KorNCRead, ArcLinesWithoutTheirOwnCentreOnlyMove)
{
    // Neither the modal arc line X0 nor the line M8 draws about the centre of the line before.
    EXPECT_EQ((std::vector<std::string>{"A (5,0,0) r5 (0,0,0) via (5,5,0) to (10,0,0)", "L (0,0,0)-(0,1,0)"}),
              ReadProgram("%\nG2 X10 Y0 I5 J0\nX0\nM8\nG1 Y1\n"));
}

// An arc that also moves Z is a helix: it ends where the move ends, so the next curve starts where
// it stops; in plan it lies exactly on the arc's circle, and its height follows the turn.
TEST(KorNCRead, ArcsThatMoveZAreHelices)
{
    // In the first case the counterclockwise turn from (0,0) about (10,0) passes (10,-10) on its
    // way to (20,0), with Z halfway down at -2.5. In the third case the end is the start in plan,
    // so the helix makes a whole turn and its middle lies opposite, at (10,0).
    const std::vector<ProgramCase> cases = {
        {"half a turn down, then a feed",
         "%\nG3 X20 Y0 Z-5 I10\nG1 X30\n",
         {"H (0,0,0) via (10,-10,-2.5) to (20,0,-5)", "L (20,0,-5)-(30,0,-5)"}},
        {"clockwise, rising",
         "%\nG0 Z1\nG2 X10 Y0 Z3 I5\n",
         {"L (0,0,0)-(0,0,1)", "H (0,0,1) via (5,5,2) to (10,0,3)"}},
        {"back over its start in plan: one whole turn",
         "%\nG2 X0 Y0 Z-1 I5\n",
         {"H (0,0,0) via (10,0,-0.5) to (0,0,-1)"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.curves, ReadProgram(c.text)) << c.name;

    kortest::ScratchDir dir;
    // The move starts at (3,4,2), and the offsets put the centre at (0,0), so the radius is 5.
    // Turning clockwise to (5,0) sweeps atan2(4,3), about 0.927 rad, while Z falls by 9.
    kortest::WriteFile(dir / "helix.nc", "%\nG0 X3 Y4 Z2\nG2 X5 Y0 Z-7 I-3 J-4\n");
    ON_CurveArray curves;
    ASSERT_EQ(1, KorNC::Read(CString((dir / "helix.nc").c_str()), curves));
    ASSERT_EQ(2, curves.Count());
    const auto* helix = ON_NurbsCurve::Cast(curves[1]);
    ASSERT_NE(nullptr, helix);
    // From (3,4) clockwise about the origin to (5,0), down from z 2 to -7.
    const double sweep = std::atan2(4.0, 3.0);
    const ON_Interval domain = helix->Domain();
    double worst = 0;
    // Across 1001 samples, every point must lie on the radius-5 circle. Its height must fall
    // linearly with the angle turned so far, measured from the start angle.
    for (int i = 0; i <= 1000; ++i) {
        const ON_3dPoint p = helix->PointAt(domain.ParameterAt(i / 1000.0));
        EXPECT_NEAR(5.0, std::hypot(p.x, p.y), 1e-9) << i;
        const double turned = sweep - std::atan2(p.y, p.x);
        worst = std::max(worst, std::fabs(p.z - (2.0 - 9.0 * turned / sweep)));
    }
    // The allowed height error is scaled by the 9-unit drop.
    EXPECT_LE(worst, 1e-6 * 9.0);
    // The end must match the commanded end almost exactly, so the next curve starts where the
    // helix stops.
    EXPECT_LE(helix->PointAtEnd().DistanceTo(ON_3dPoint(5, 0, -7)), 1e-12);
}

TEST(KorNCSteps, ObjectsCarryTheirModesAndCopyThem)
{
    KorNC program;
    ON_CurveArray curves;
    program.ProcessLine(L"G1 X1", curves);
    KorNC copy;
    // Assignment copies the mode and the position. The copy goes on in G1 from (1,0,0), and the
    // original's X3 also starts from (1,0,0), untouched by the copy's Y1.
    copy = program;
    copy.ProcessLine(L"Y1", curves);
    program.ProcessLine(L"X3", curves);
    EXPECT_EQ((std::vector<std::string>{"L (0,0,0)-(1,0,0)", "L (1,0,0)-(1,1,0)", "L (1,0,0)-(3,0,0)"}),
              Describe(curves));
}

// Sums what a program draws the way the independent interpreter reports it.
struct Summary
{
    int lines = 0;
    int arcs = 0;
    double length = 0.0;
    // Grows with each curve. Lines and arcs add their own boxes, and helices add only their
    // sampled points.
    ON_BoundingBox box;
};

// Lines and arcs give their exact lengths. A helix counts as an arc, and its length is summed over
// a 20000-segment polyline. The continue skips the GetBBox step because the sampled points have
// already widened the box.
Summary Summarise(const ON_CurveArray& curves)
{
    Summary s;
    for (int i = 0; i < curves.Count(); ++i) {
        if (const auto* line = ON_LineCurve::Cast(curves[i])) {
            ++s.lines;
            s.length += line->m_line.Length();
        } else if (const auto* arc = ON_ArcCurve::Cast(curves[i])) {
            ++s.arcs;
            s.length += arc->m_arc.Length();
        } else if (const auto* helix = ON_NurbsCurve::Cast(curves[i])) {
            // A helix's length and extent, from points close enough for the comparison.
            ++s.arcs;
            const ON_Interval domain = helix->Domain();
            ON_3dPoint last = helix->PointAtStart();
            for (int k = 1; k <= 20000; ++k) {
                const ON_3dPoint p = helix->PointAt(domain.ParameterAt(k / 20000.0));
                s.length += last.DistanceTo(p);
                s.box.Set(p, true);
                last = p;
            }
            continue;
        }
        ON_BoundingBox box;
        // GetBBox writes three minimum and three maximum coordinates starting at the addresses
        // given, so it fills the box's corners directly.
        curves[i]->GetBBox(&box.m_min.x, &box.m_max.x);
        s.box.Union(box);
    }
    return s;
}

// The interpreter also counts moves of no length, which make no curve here: with zeroMoves their
// lines are not compared by count.
void ExpectSameAsChecker(const std::filesystem::path& file, bool zeroMoves = false)
{
    SCOPED_TRACE(file.string());
    ON_CurveArray curves;
    ASSERT_EQ(1, KorNC::Read(CString(file.c_str()), curves));
    const Summary ours = Summarise(curves);

    // The interpreter is run on the same file and prints its counts, lengths and extent as JSON.
    const auto result = kortest::RunChecker("check_gcode.js", file);
    ASSERT_EQ(0, result.exitCode) << result.err;
    const auto json = nlohmann::json::parse(result.out);
    // Both rapid and feed moves are drawn here as lines, so their sum is compared with the number
    // of lines.
    const int moves = json["rapids"].get<int>() + json["feeds"].get<int>();
    if (zeroMoves)
        EXPECT_LE(ours.lines, moves);
    else
        EXPECT_EQ(moves, ours.lines);
    EXPECT_EQ(json["arcs"]["cw"].get<int>() + json["arcs"]["ccw"].get<int>(), ours.arcs);
    const double length = json["rapid_length"].get<double>() + json["feed_length"].get<double>();
    // The length is compared with a relative tolerance, and each corner of the box with an
    // absolute tolerance of 1e-6.
    EXPECT_NEAR(length, ours.length, 1e-6 * length);
    for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(json["bbox"][0][k].get<double>(), ours.box.m_min[k], 1e-6);
        EXPECT_NEAR(json["bbox"][1][k].get<double>(), ours.box.m_max[k], 1e-6);
    }
}

TEST(KorNCInterop, ProgramsDrawWhatAnIndependentInterpreterDraws)
{
    KOR_REQUIRE_SHARED();
    kortest::ScratchDir dir;
    // Moves that both read the same way: metric XY moves, IJ arcs, full circles, helices, comments,
    // N words.
    const auto path = dir / "parts.nc";
    // "G2 I5 J0" is a full circle about (65,10). "G3 X60 Y10 I-3 J4" ends where it starts, so it
    // is a full circle of radius 5 about (57,14). "G2 X130 Y0 Z-6 I5 J0" is a whole helical turn
    // from Z -5 down to -6.
    kortest::WriteFile(path, "%\n"
                             "G21 G90 G17\n"
                             "N10 G0 X0 Y0 Z5\n"
                             "N20 G1 Z-1 F100 (plunge)\n"
                             "G1 X40 Y0\n"
                             "Y20\n"
                             "G3 X30 Y30 I-10 J0 ; quarter turn\n"
                             "G2 X10 Y30 I-10 J0\n"
                             "G1 X0 Y0\n"
                             "G0 X60 Y10\n"
                             "G2 I5 J0\n"
                             "G3 X60 Y10 I-3 J4\n"
                             "G0 Z5\n"
                             "G0 X100 Y0\n"
                             "G3 X120 Y0 Z-5 I10 J0 (helices)\n"
                             "G1 X130\n"
                             "G2 X130 Y0 Z-6 I5 J0\n"
                             "G1 Z5\n"
                             "M30\n");
    ExpectSameAsChecker(path);
}

// Every program of the corpus is read and compared with the interpreter, except where the program
// uses what this reader does not model; those are only read.
TEST(KorNCInterop, CorpusProgramsDrawWhatAnIndependentInterpreterDraws)
{
    KOR_REQUIRE_SHARED();
    struct Unlike
    {
        const char* file;
        const char* reason;
    };
    // These files are only read, and each carries the reason it is not compared.
    const std::vector<Unlike> unlike = {
        {"camotics/botomata_bottom.nc", "G10 and G55 work offsets"},
        {"camotics/tiny_cat_outline.ngc", "#parameters as coordinates"},
        {"camotics/vcarve.ngc", "inch units"},
        {"cncjs/arc-xz-plane.gcode", "arc in the XZ plane"},
        {"cncjs/arc-yz-plane.gcode", "arc in the YZ plane"},
        {"cncjs/circle-inch.gcode", "inch units, the interpreter reports millimetres"},
        {"cncjs/full-circle-without-xyz.gcode", "modal arc lines without offsets, zero-radius arcs there"},
        {"cncjs/helical-thread-milling.gcode", "R arcs, incremental G91"},
        {"linuxcnc/3dtest.ngc", "arcs in XZ and YZ planes, inch units"},
        {"linuxcnc/arcspiral.ngc", "R arcs"},
        {"linuxcnc/cds.ngc", "R arcs"},
        {"linuxcnc/comp-g1.ngc", "cutter compensation, inch units"},
        {"linuxcnc/comp.ngc", "R arcs, cutter compensation"},
        {"linuxcnc/hole-circle.ngc", "drilling cycle, incremental G91"},
        {"linuxcnc/lathe_g70_71_demo.ngc", "lathe cycles and O-word subroutines"},
        {"linuxcnc/lathe_pawn.ngc", "arcs in the XZ plane"},
        {"linuxcnc/polar.ngc", "expressions and polar coordinates"},
        {"linuxcnc/skeleton.ngc", "inch units, machine coordinates G53"},
        {"linuxcnc/tort.ngc", "arcs in XZ and YZ planes"},
    };
    const auto corpus = kortest::SharedDir() / "corpus" / "gcode";
    for (const auto& entry : std::filesystem::recursive_directory_iterator(corpus)) {
        if (!entry.is_regular_file())
            continue;
        // Generic separators let the relative path match the list's forward-slash names on any
        // platform.
        const auto relative = entry.path().lexically_relative(corpus).generic_string();
        const auto found =
            std::find_if(unlike.begin(), unlike.end(), [&](const Unlike& u) { return relative == u.file; });
        if (found == unlike.end()) {
            // Corpus programs may contain moves of no length, which draw no line here.
            ExpectSameAsChecker(entry.path(), true);
            continue;
        }
        ON_CurveArray curves;
        // A program left out of the comparison must still read without failure.
        EXPECT_EQ(1, KorNC::Read(CString(entry.path().c_str()), curves)) << relative << ": " << found->reason;
    }
}

} // namespace
