// HP-GL plots: the writer's preambles, strokes and page ends, its guards around an open plot, the
// reader's instructions through the temporary command file, and both checked against hp2xx.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include <sys/stat.h>

#include <nlohmann/json.hpp>

#include "FrontEndScope.h"
#include "KorHPGL.h"
#include "QueuedFrontEnd.h"
#include "TestSupport.h"

namespace {

// The exact bytes each written plot opens with, ahead of the plotter's preamble; every expected
// file in these tests starts with it, and for a plotter number outside 0 to 9 nothing but the
// strokes follows it.
const std::string kDeviceStart = "\x1b.(;\x1b.I81;;17:\x1b.N;19:IN;SC;PU;RO90;IP;IW;";

// Points the temporary folder at a scratch folder for one test, and back afterwards.
class TempFolder
{
  public:
    // The scratch folder that the "temp" variable points at while this object lives; tests plant
    // files there and check that it is empty afterwards.
    const std::filesystem::path& Path() const { return m_dir.path(); }
    // No command file left behind.
    bool IsEmpty() const { return std::filesystem::is_empty(m_dir.path()); }

  private:
    // Declared before m_temp so the folder exists when the variable is pointed at it; members are
    // destroyed in reverse order, so the variable is restored before the folder is removed.
    kortest::ScratchDir m_dir;
    // The reader finds its temporary folder through the variable named "temp", as
    // FailuresAndTheTemporaryFile shows by pointing it at a folder that doesn't exist.
    kortest::ScopedEnv m_temp{"temp", m_dir.path().c_str()};
};

// One line to draw, in drawing units; at the default units the writer multiplies by 40, so
// (0,0)-(10,0) comes out as PA0,0 to PA400,0.
struct Segment
{
    double x1, y1, x2, y2;
};

// Writes a plot of the segments with a fresh writer state and gives the file's text.
std::string WritePlot(const std::vector<Segment>& segments, int plotter = 0)
{
    kortest::ScratchDir dir;
    const auto path = dir / "out.plt";
    // Made only for its construction, which puts the writer's shared settings back to their
    // defaults, so the plotter, units or pen of an earlier test don't carry over.
    KorHPGL reset;
    // Chosen before the plot is opened; 0 to 9 are the plotters of the table in
    // PreambleAndPageEndOfEachPlotter, and 12 is one the writer doesn't know.
    KorHPGL::SetPlotter(plotter);
    // BeginWrite returns 1 once the file is open and 0 when it can't be created.
    EXPECT_EQ(1, KorHPGL::BeginWrite(CString(path.c_str())));
    for (const auto& s : segments)
        KorHPGL::DrawLine(s.x1, s.y1, s.x2, s.y2);
    // Writes the page end and closes the file; the text is read only after this.
    KorHPGL::EndWrite();
    return kortest::ReadFile(path);
}

// The instructions between the preamble line and the page end.
std::string Body(const std::string& plot)
{
    // Skips the device start and the preamble, which end at the first newline; with no newline,
    // npos + 1 wraps to 0 and the whole text is kept.
    const size_t start = plot.find('\n') + 1;
    // The last occurrence of plotter 0's page end, the default in WritePlot; where it is missing,
    // npos makes the substring run to the end of the text.
    const size_t end = plot.rfind("PU;PA0,0;SP;");
    return plot.substr(start, end - start);
}

// What a read gave, kept as text so whole vectors compare in one EXPECT_EQ: lines as
// "(x1,y1)-(x2,y2)", circles as "(x,y) rN" with the radius cut to an integer.
struct Drawing
{
    std::vector<std::string> lines;
    std::vector<std::string> circles;
};

// %g prints at most six significant digits, so 10.0 shows as "10", while a coordinate such as
// 1234567 would show as 1.23457e+06 and fail to match a plain expected number.
std::string Text(const ON_3dPoint& p)
{
    char text[64];
    std::snprintf(text, sizeof text, "(%g,%g)", p.x, p.y);
    return text;
}

// Reads the bytes from a file in its own scratch folder, with the temporary folder redirected, and
// checks that the reader leaves no command file behind; expectedResult defaults to 1, the success
// code.
Drawing ReadPlot(const std::string& bytes, int expectedResult = 1)
{
    TempFolder temp;
    kortest::ScratchDir dir;
    const auto path = dir / "in.plt";
    kortest::WriteFile(path, bytes);
    ON_ClassArray<ON_Line> lines;
    ON_ClassArray<ON_Circle> circles;
    // The 0 asks for no warning box, as WarningBoxOnlyWhenAskedFor shows.
    EXPECT_EQ(expectedResult, KorHPGL::Read(CString(path.c_str()), 0, lines, circles));
    EXPECT_TRUE(temp.IsEmpty()) << "the command file is removed";
    Drawing d;
    for (int i = 0; i < lines.Count(); ++i)
        d.lines.push_back(Text(lines[i].from) + "-" + Text(lines[i].to));
    for (int i = 0; i < circles.Count(); ++i)
        d.circles.push_back(Text(circles[i].Center()) + " r" + std::to_string(int(circles[i].Radius())));
    return d;
}

// Traced at scale 40: the second segment starts at the first's end (400,0) and continues the
// stroke; the third ends there instead, so it is written reversed as PA0,200; the fourth starts
// elsewhere and lifts the pen. The fifth ends at 1.000005 × 40, which truncates to the same 40, so
// it is a dot closed with PU, and the last needs no PU before its move because the pen is already
// up.
TEST(KorHPGLWrite, StrokesJoinSegmentsThatContinueEachOther)
{
    // A stroke, a segment given backwards, a jump, and a dot that closes the stroke.
    const std::string body = Body(WritePlot(
        {{0, 0, 10, 0}, {10, 0, 10, 5}, {0, 5, 10, 5}, {20, 20, 30, 20}, {1, 1, 1.000005, 1}, {2, 2, 3, 2}}));
    EXPECT_EQ("PA0,0;PD;PA400,0;\n"
              "PA400,200;\n"
              "PA0,200;\n"
              "PU;PA800,800;PD;PA1200,800;\n"
              "PU;PA40,40;PD;PA40,40;PU;\n"
              "PA80,80;PD;PA120,80;\n",
              body);
}

TEST(KorHPGLWrite, PreambleAndPageEndOfEachPlotter)
{
    const std::string vs15 = "VS15;VS15;VS15;VS15;VS15;VS15;SP1;PU;PA0,0;SP1;LT;\n";
    const std::string vs20 = "VS20,1VS20,2VS20,3VS20,4VS20,5VS20,6VS20,7VS20,8SP1;PU;PA0,0;SP1;LT;\n";
    const std::string vs40 = "VS40,1VS40,2VS40,3VS40,4VS40,5VS40,6VS40,7VS40,8SP1;PU;PA0,0;SP1;LT;\n";
    const std::string plain = "PU;PA0,0;SP;";
    // Page ends by plotter index; only plotters 1 and 4 add page instructions after the plain end.
    const std::vector<std::pair<std::string, std::string>> expected = {{vs15, plain},
                                                                       {vs20, "PU;PA0,0;SP;PG1;"},
                                                                       {vs20, plain},
                                                                       {vs20, plain},
                                                                       {vs20, "PU;PA0,0;SP;EC;PG1;EC1;"},
                                                                       {vs40, plain},
                                                                       {vs40, plain},
                                                                       {vs20, plain},
                                                                       {vs40, plain},
                                                                       {vs40, plain}};
    // Each plotter gets a fresh writer through WritePlot and no drawing, so device start, preamble
    // and page end are compared alone; plotter 12 below is outside the table and gets neither a
    // preamble, a page end nor a closing PU.
    for (int plotter = 0; plotter < 10; ++plotter) {
        EXPECT_EQ(kDeviceStart + expected[plotter].first + expected[plotter].second, WritePlot({}, plotter))
            << "plotter " << plotter;
    }
    // An unknown plotter: the device start only, and no page end.
    EXPECT_EQ(kDeviceStart + "PA0,0;PD;PA40,0;\n", WritePlot({{0, 0, 1, 0}}, 12));
}

TEST(KorHPGLWrite, CoordinatesAndUnits)
{
    KorHPGL reset;
    // Fractions are dropped toward zero: 0.0249 × 40 = 0.996 gives 0, not 1, on both sides of
    // zero.
    EXPECT_EQ(0, KorHPGL::Coordinate(0.0249));
    EXPECT_EQ(0, KorHPGL::Coordinate(-0.0249));
    EXPECT_EQ(-400, KorHPGL::Coordinate(-10.0));
    // Out of the plotter's range: clamped, never an undefined conversion.
    EXPECT_EQ(INT32_MAX, KorHPGL::Coordinate(1e300));
    EXPECT_EQ(INT32_MIN, KorHPGL::Coordinate(-1e300));
    // NaN gives 0.
    EXPECT_EQ(0, KorHPGL::Coordinate(std::numeric_limits<double>::quiet_NaN()));
    KorHPGL::SetUnits(1, 5.0);
    // Units 1 multiply by 25.4 before the scale of 40: 1 × 25.4 × 40 = 1016.
    EXPECT_EQ(1016, KorHPGL::Coordinate(1.0));
    KorHPGL::SetUnits(2, 5.0);
    // Units 2 use the given factor itself: 1 × 5 = 5.
    EXPECT_EQ(5, KorHPGL::Coordinate(1.0));
    KorHPGL::SetUnits(0, 5.0);
    // Units 0 ignore the factor and go back to 40.
    EXPECT_EQ(40, KorHPGL::Coordinate(1.0));
    // Points are equal up to the tolerance, inclusive: (3e-6,4e-6) lies exactly 5e-6 from the
    // origin and is equal; with 4.1e-6 the distance is about 5.08e-6 and it isn't.
    EXPECT_EQ(1, KorHPGL::IsEqual(0, 0, 3e-6, 4e-6, 5e-6));
    EXPECT_EQ(0, KorHPGL::IsEqual(0, 0, 3e-6, 4.1e-6, 5e-6));
}

TEST(KorHPGLWrite, CallsOutsideAnOpenPlotAreRefused)
{
    kortest::ScratchDir dir;
    KorHPGL reset;
    const auto first = dir / "first.plt";
    const auto second = dir / "second.plt";

    // A second BeginWrite finishes the first plot instead of losing it.
    ASSERT_EQ(1, KorHPGL::BeginWrite(CString(first.c_str())));
    // One segment in the first plot, so its file can be compared whole once the second BeginWrite
    // has closed it.
    KorHPGL::DrawLine(0, 0, 1, 0);
    ASSERT_EQ(1, KorHPGL::BeginWrite(CString(second.c_str())));
    // SelectPen writes SP2; on a line of its own, which the search below finds between the
    // preamble's newline and the page end.
    KorHPGL::SelectPen(2);
    KorHPGL::EndWrite();
    EXPECT_EQ(kDeviceStart +
                  "VS15;VS15;VS15;VS15;VS15;VS15;SP1;PU;PA0,0;SP1;LT;\nPA0,0;PD;PA40,0;\nPU;PA0,0;SP;",
              kortest::ReadFile(first));
    EXPECT_NE(std::string::npos, kortest::ReadFile(second).find("\nSP2;\nPU;PA0,0;SP;"));

    // After EndWrite nothing writes to the closed file, and a second EndWrite closes nothing.
    KorHPGL::SetError(L"");
    // Each refused call sets the same error; clearing it before each call shows that the message
    // comes from that call.
    KorHPGL::DrawLine(0, 0, 1, 1);
    EXPECT_EQ(CString(L"No plot file is open"), KorHPGL::GetError());
    KorHPGL::SetError(L"");
    KorHPGL::SelectPen(1);
    EXPECT_EQ(CString(L"No plot file is open"), KorHPGL::GetError());
    KorHPGL::SetError(L"");
    KorHPGL::EndWrite();
    EXPECT_EQ(CString(L"No plot file is open"), KorHPGL::GetError());

    // A folder that doesn't exist: BeginWrite gives 0 with an error, and no plot is open
    // afterwards.
    EXPECT_EQ(0, KorHPGL::BeginWrite(CString((dir / "no" / "such" / "folder.plt").c_str())));
    EXPECT_EQ(CString(L"Unable to write to target file"), KorHPGL::GetError());

    // A write that fails (a full disk) is told when the plot is closed.
    if (std::filesystem::exists("/dev/full")) {
        // Opening /dev/full succeeds and its writes fail for lack of space on Linux; where the
        // device is absent this part is skipped.
        KorHPGL::SetError(L"");
        ASSERT_EQ(1, KorHPGL::BeginWrite(CString(L"/dev/full")));
        KorHPGL::DrawLine(0, 0, 1, 0);
        KorHPGL::EndWrite();
        EXPECT_EQ(CString(L"Unable to write to target file"), KorHPGL::GetError());
    }
}

struct ReadCase
{
    const char* name;
    std::string plot;
    std::vector<std::string> lines;
    std::vector<std::string> circles;
};

TEST(KorHPGLRead, InstructionsIntoLinesAndCircles)
{
    // One PD instruction longer than the command file's reading piece.
    std::string longStroke = "PU0,0;PD";
    // The expected lines run (0,0)-(1,0), (1,0)-(2,0) and so on to (1199,0)-(1200,0), each pair
    // drawing on from the previous pen point.
    std::vector<std::string> longLines;
    for (int i = 1; i <= 1200; ++i) {
        longStroke += (i > 1 ? "," : "") + std::to_string(i) + ",0";
        longLines.push_back("(" + std::to_string(i - 1) + ",0)-(" + std::to_string(i) + ",0)");
    }
    // The cases pin the reader's rules: a circle is centred on the current pen point ((20,20)
    // after the PD pairs); a PD with an odd count of numbers drops the unpaired one; after PR, PU
    // and PD pairs move relative to the pen until a PA; numbers may run on over CR LF; label text
    // ends at the default terminator or at the one DT sets, and nothing inside it is read; PE data
    // is skipped; the pen starts at (0,0).
    const std::vector<ReadCase> cases = {
        {"absolute pen moves and a circle",
         "IN;SP1;PU10,10;PD20,10,20,20;PU;CI5;",
         {"(10,10)-(20,10)", "(20,10)-(20,20)"},
         {"(20,20) r5"}},
        {"relative moves", "PU10,10;PD;PR5,0,0,5;", {"(10,10)-(15,10)", "(15,10)-(15,15)"}, {}},
        {"PA with the pen up only moves", "PA5,5;PD;PA6,5;", {"(5,5)-(6,5)"}, {}},
        {"only complete pairs", "PD1,2,3;", {"(0,0)-(1,2)"}, {}},
        {"a last instruction without its ';'", "PU1,1;CI5", {}, {"(1,1) r5"}},
        {"P instructions run together", "PU0,0PD10,0PA10,10;", {"(0,0)-(10,0)", "(10,0)-(10,10)"}, {}},
        {"PU and PD take relative pairs after PR, absolute ones after PA",
         "PR5,5;PD1,1;PU2,0;PD0,1;PU;PA0,0;PD3,0;",
         {"(5,5)-(6,6)", "(8,6)-(8,7)", "(0,0)-(3,0)"},
         {}},
        {"blanks after the letters shift no pair",
         "PU 10,10;PD 20, 10 ,20 20;",
         {"(10,10)-(20,10)", "(20,10)-(20,20)"},
         {}},
        {"label text holds no instructions",
         "PU0,0;LBSPEED; PD 99,99\x03PD1,0;DT*;LBPEN UP*PD1,1;DT;LBCIRCLE\x03;",
         {"(0,0)-(1,0)", "(1,0)-(1,1)"},
         {}},
        {"a label after a pair without ';'", "PU5,5LBPD9,9\x03PD6,5;", {"(5,5)-(6,5)"}, {}},
        {"CR LF line ends", "PU10,10;\r\nPD20,10;\r\n", {"(10,10)-(20,10)"}, {}},
        {"numbers continue past a line break",
         "PU0,0;PD100,0,\r\n100,100,0,100;PU0\n,200;PD0,300\r\n0,400;",
         {"(0,0)-(100,0)", "(100,0)-(100,100)", "(100,100)-(0,100)", "(0,200)-(0,300)", "(0,300)-(0,400)"},
         {}},
        {"instructions right after an S instruction",
         "SP1PUPA0,100PRPD2710,0,0,500PA;",
         {"(0,100)-(2710,100)", "(2710,100)-(2710,600)"},
         {}},
        {"CI right after the numbers of PU", "PU500,500CI100,1;", {}, {"(500,500) r100"}},
        {"encoded polylines are passed over", "PU0,0;PE<=PDPA?A?;PD5,0;", {"(0,0)-(5,0)"}, {}},
        {"other instructions are skipped", "\x1b.(;IN;LT;VS15;SC;SP2;PD3,4;LBtext\x03;", {"(0,0)-(3,4)"}, {}},
        {"a long stroke keeps all its pairs", longStroke + ";", longLines, {}},
        {"no instructions", "IN;", {}, {}},
    };
    // Each case is read through ReadPlot, in a fresh temporary folder, and reports its name on a
    // mismatch.
    for (const auto& c : cases) {
        const Drawing d = ReadPlot(c.plot);
        EXPECT_EQ(c.lines, d.lines) << c.name;
        EXPECT_EQ(c.circles, d.circles) << c.name;
    }
}

TEST(KorHPGLRead, GetPointsCutsNumbersAtSeparators)
{
    struct Case
    {
        const wchar_t* line;
        std::vector<double> values;
    };
    // Sixty digits: the expected 1.1111111111111111e54 is 55 ones, so only 55 digits of the number
    // are read, and the other five are dropped rather than becoming a value of their own.
    const std::wstring longNumber = L"PD" + std::wstring(60, L'1') + L",2\n";
    // A number counts only when a separator or a newline follows it, so "PD1,2" gives just 1;
    // empty fields between commas, and a comma before the newline, give 0; blanks separate like
    // commas.
    const std::vector<Case> cases = {
        {L"PD10,20\n", {10, 20}},
        {L"PD", {}},
        {L"PD\n", {}},
        {L"PD,,5\n", {0, 0, 5}},
        {L"PD 10,20\n", {10, 20}},
        {L"PD 10 , 20  30,\n", {10, 20, 30, 0}},
        {L"PD1,2", {1}},
        {L"PA-1.5 2.25\n", {-1.5, 2.25}},
        {longNumber.c_str(), {1.1111111111111111e54, 2}},
    };
    // MaxPoints is the array size that GetPoints stays within.
    double values[KorHPGL::MaxPoints];
    for (const auto& c : cases) {
        // Set to -1 so that a count GetPoints leaves unset fails the check.
        int count = -1;
        std::wstring line = c.line;
        KorHPGL::GetPoints(line.data(), values, count);
        ASSERT_EQ(static_cast<int>(c.values.size()), count);
        for (int i = 0; i < count; ++i)
            EXPECT_DOUBLE_EQ(c.values[i], values[i]);
    }
    // More numbers than the caller's array holds are left out.
    std::wstring many = L"PD";
    // 1500 numbers, each followed by a comma, more than the array holds.
    for (int i = 0; i < 1500; ++i)
        many += L"1,";
    int count = 0;
    KorHPGL::GetPoints(many.data(), values, count);
    EXPECT_EQ(KorHPGL::MaxPoints, count);
}

TEST(KorHPGLRead, WarningBoxOnlyWhenAskedFor)
{
    // Message boxes go to the queued front end while frontEndScope lives, so they are recorded and
    // counted instead of shown.
    QueuedFrontEnd frontEnd;
    const FrontEndScope frontEndScope(frontEnd);
    TempFolder temp;
    kortest::ScratchDir dir;
    const auto plain = dir / "plain.plt";
    const auto device = dir / "device.plt";
    kortest::WriteFile(plain, "IN;PD1,1;");
    kortest::WriteFile(device, "\x1b.(;IN;PD1,1;");
    // Read adds to these arrays without clearing them: each of the three reads below adds the
    // single line PD1,1 draws from (0,0), which is why the count ends at 3.
    ON_ClassArray<ON_Line> lines;
    ON_ClassArray<ON_Circle> circles;

    // A flag of 0 gives no box, even for a file without the device start.
    EXPECT_EQ(1, KorHPGL::Read(CString(plain.c_str()), 0, lines, circles));
    // A flag of 1 gives no box when the file opens with the same escape bytes the writer puts
    // first.
    EXPECT_EQ(1, KorHPGL::Read(CString(device.c_str()), 1, lines, circles));
    EXPECT_TRUE(frontEnd.Record(ShownItem::Kind::MessageBox).empty());
    // A flagged read of the plain file shows the box once.
    EXPECT_EQ(1, KorHPGL::Read(CString(plain.c_str()), 1, lines, circles));
    const auto boxes = frontEnd.Record(ShownItem::Kind::MessageBox);
    ASSERT_EQ(1u, boxes.size());
    EXPECT_EQ(CString(L"Warning"), boxes[0].caption);
    EXPECT_EQ(static_cast<UINT>(MB_OK | MB_ICONWARNING), boxes[0].id);
    // Find returning 0 means the text starts with this sentence; more may follow it.
    EXPECT_EQ(0, boxes[0].text.Find(L"The PLT file does not appear to be a valid HPGL file.\n\n"));
    EXPECT_EQ(nullptr, boxes[0].owner);
    // Reading went on after the box.
    EXPECT_EQ(3, lines.Count());
}

TEST(KorHPGLRead, FailuresAndTheTemporaryFile)
{
    TempFolder temp;
    kortest::ScratchDir dir;
    ON_ClassArray<ON_Line> lines;
    ON_ClassArray<ON_Circle> circles;
    // Neither a missing file, a folder, a FIFO nor an endless device is read.
    ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0600), 0);
    const auto start = std::chrono::steady_clock::now();
    // A missing file, a folder, the FIFO, and /dev/zero, which never ends.
    for (const auto& path :
         {dir / "missing.plt", dir.path(), dir / "fifo", std::filesystem::path("/dev/zero")}) {
        // Each is refused with the same message.
        EXPECT_EQ(0, KorHPGL::Read(CString(path.c_str()), 0, lines, circles)) << path;
        EXPECT_EQ(CString(L"Unable to read HPGL file"), KorHPGL::GetError());
    }
    // All four refusals together must take under five seconds, so /dev/zero is not read to its end
    // and the FIFO is not waited on.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    EXPECT_TRUE(temp.IsEmpty());

    // A link planted at the old fixed name of the command file is never used.
    const auto plot = dir / "in.plt";
    kortest::WriteFile(plot, "PD1,1;");
    const auto victim = dir / "victim.txt";
    kortest::WriteFile(victim, "keep");
    // A symbolic link named TempPlot.txt in the temporary folder points at victim.txt; after the
    // read the target still holds "keep", so the reader's command file went under another name.
    std::filesystem::create_symlink(victim, temp.Path() / "TempPlot.txt");
    EXPECT_EQ(1, KorHPGL::Read(CString(plot.c_str()), 0, lines, circles));
    EXPECT_EQ("keep", kortest::ReadFile(victim));
    EXPECT_EQ(1, lines.Count());
    // The reader leaves the link alone, so it is removed here before the emptiness check.
    std::filesystem::remove(temp.Path() / "TempPlot.txt");
    EXPECT_TRUE(temp.IsEmpty());

    // Without a temporary folder to write in.
    setenv("temp", (dir / "gone").c_str(), 1);
    // "temp" now names a folder that doesn't exist; TempFolder restores the variable at the end of
    // the test.
    EXPECT_EQ(0, KorHPGL::Read(CString(plot.c_str()), 0, lines, circles));
    EXPECT_EQ(CString(L"Unable to write temporary file"), KorHPGL::GetError());

    // CreateObjects reads a command file given by path; without one it fails with its own message.
    EXPECT_EQ(0, KorHPGL::CreateObjects(CString((dir / "none.txt").c_str()), lines, circles));
    EXPECT_EQ(CString(L"Unable to read temporary file"), KorHPGL::GetError());
}

TEST(KorHPGLRead, ParallelReadsEachGetTheirOwnPlot)
{
    TempFolder temp;
    kortest::ScratchDir dir;
    // File i holds i × 50 + 1 strokes, so every run expects a different line count and a read that
    // got another run's command file shows the wrong one.
    const int kRuns = 8;
    for (int i = 0; i < kRuns; ++i) {
        std::string plot;
        for (int line = 0; line <= i * 50; ++line)
            plot += "PU0,0;PD" + std::to_string(line + 1) + ",0;";
        kortest::WriteFile(dir / (std::to_string(i) + ".plt"), plot);
    }
    // FailuresInParallel runs the lambda for 0 to 7 at once and counts the runs that return false.
    const int failures = kortest::FailuresInParallel(kRuns, [&](int i) {
        for (int round = 0; round < 10; ++round) {
            // Fresh arrays each round, because Read adds to what they hold.
            ON_ClassArray<ON_Line> lines;
            ON_ClassArray<ON_Circle> circles;
            const CString path((dir / (std::to_string(i) + ".plt")).c_str());
            if (KorHPGL::Read(path, 0, lines, circles) != 1 || lines.Count() != i * 50 + 1)
                return false;
        }
        return true;
    });
    EXPECT_EQ(failures, 0);
    EXPECT_TRUE(temp.IsEmpty());
}

TEST(KorHPGLRead, WrittenPlotsReadBackInPlotterUnits)
{
    kortest::ScratchDir dir;
    const auto path = dir / "round.plt";
    KorHPGL reset;
    ASSERT_EQ(1, KorHPGL::BeginWrite(CString(path.c_str())));
    KorHPGL::DrawLine(0, 0, 10, 0);
    KorHPGL::DrawLine(10, 5, 10, 0); // joined backwards
    KorHPGL::SelectPen(2);
    KorHPGL::DrawLine(20, 20, 25, 25);
    KorHPGL::EndWrite();
    // Read gives plotter units: the writer's 40 per drawing unit shows as (400,0) for (10,0) and
    // (1000,1000) for (25,25); the pen change starts a new stroke and adds no line.
    const Drawing d = ReadPlot(kortest::ReadFile(path));
    EXPECT_EQ((std::vector<std::string>{"(0,0)-(400,0)", "(400,0)-(400,200)", "(800,800)-(1000,1000)"}),
              d.lines);
}

// Total length in drawing units; the checker's drawn length is compared with 40 times it.
double Length(const std::vector<Segment>& segments)
{
    double sum = 0;
    for (const auto& s : segments)
        sum += std::hypot(s.x2 - s.x1, s.y2 - s.y1);
    return sum;
}

TEST(KorHPGLInterop, Hp2xxDrawsWhatTheWriterWrote)
{
    KOR_REQUIRE_SHARED();
    kortest::ScratchDir dir;
    const auto path = dir / "drawing.plt";
    // Whole plotter units at scale 40: a square, a zigzag given partly backwards, a lone segment.
    const std::vector<Segment> segments = {{0, 0, 100, 0},    {100, 0, 100, 50}, {100, 50, 0, 50},
                                           {0, 0, 0, 50},     {120, 0, 130, 10}, {140, 0, 130, 10},
                                           {150, 10, 140, 0}, {10, 60, 90, 60}};
    KorHPGL reset;
    ASSERT_EQ(1, KorHPGL::BeginWrite(CString(path.c_str())));
    for (const auto& s : segments)
        KorHPGL::DrawLine(s.x1, s.y1, s.x2, s.y2);
    KorHPGL::EndWrite();

    // The checker's JSON gives the number of drawn segments and the length drawn per pen, keyed by
    // the pen number as text.
    const auto result = kortest::RunChecker("check_hpgl.py", path);
    ASSERT_EQ(0, result.exitCode) << result.err;
    const auto json = nlohmann::json::parse(result.out);
    // Eight segments in, eight out: joining them into strokes adds none and loses none.
    EXPECT_EQ(static_cast<int>(segments.size()), json["segments"].get<int>());
    // Whole units at scale 40 need no rounding, so the lengths agree to 1e-3.
    EXPECT_NEAR(40 * Length(segments), json["draw_length"]["1"].get<double>(), 1e-3);
}

// Instructions run together or broken over lines draw what hp2xx draws.
TEST(KorHPGLInterop, InstructionsWithoutSeparatorsDrawAsHp2xxDrawsThem)
{
    KOR_REQUIRE_SHARED();
    // The same plots as three ReadCase entries; here the lengths this reader found are compared
    // with the checker's, summed over all pens.
    const std::vector<std::string> plots = {
        "IN;PU0,0;PD100,0,\r\n100,100,0,100;PU0\n,200;PD0,300\r\n0,400;",
        "IN;SP1PUPA0,100PRPD2710,0,0,500PA;",
        "IN;SP1;PU500,500CI100,1;PU0,0;PD10,0;",
    };
    kortest::ScratchDir dir;
    for (const auto& plot : plots) {
        SCOPED_TRACE(plot);
        const auto path = dir / "in.plt";
        kortest::WriteFile(path, plot);
        // Inside the loop, so each read gets a fresh temporary folder.
        TempFolder temp;
        ON_ClassArray<ON_Line> lines;
        ON_ClassArray<ON_Circle> circles;
        ASSERT_EQ(1, KorHPGL::Read(CString(path.c_str()), 0, lines, circles));
        double length = 0;
        for (int i = 0; i < lines.Count(); ++i)
            length += lines[i].Length();
        for (int i = 0; i < circles.Count(); ++i)
            length += 2 * ON_PI * circles[i].Radius();

        const auto result = kortest::RunChecker("check_hpgl.py", path);
        ASSERT_EQ(0, result.exitCode) << result.err;
        const auto json = nlohmann::json::parse(result.out);
        double theirs = 0;
        for (const auto& [pen, penLength] : json["draw_length"].items())
            theirs += penLength.get<double>();
        // hp2xx draws a circle as chords between points rounded to plotter units.
        EXPECT_NEAR(theirs, length, 5e-3 * theirs) << result.out;
    }
}

// Every plot of the corpus is read and its drawn length compared with hp2xx's, except where the plot
// uses what this reader does not model; those are only read.
TEST(KorHPGLInterop, PlotsOfOtherProgramsReadAsHp2xxReadsThem)
{
    KOR_REQUIRE_SHARED();
    struct Unlike
    {
        const char* file;
        const char* reason;
    };
    // Files that must read with result 1 but are not compared, each with what makes its drawing
    // differ.
    const std::vector<Unlike> unlike = {
        {"hp2xx/286x192.5_lh.hpg", "user units (SC), dashed line types"},
        {"hp2xx/arcs.hp", "arcs (AA), user units (SC)"},
        {"hp2xx/bz.hp", "Bezier curves (BZ)"},
        {"hp2xx/ew.hpg", "wedges (EW), user units (SC)"},
        {"hp2xx/fwedges.plt", "wedges and filled rectangles"},
        {"hp2xx/inter.hp", "dashed line types (LT)"},
        {"hp2xx/lo.hp", "labels, drawn as strokes by hp2xx"},
        {"hp2xx/lt.hp", "user units (SC), dashed line types"},
        {"hp2xx/pages.hp", "labels and rectangles (EA)"},
        {"hp2xx/pw.hpg", "user units (SC), dashed line types"},
        {"hp2xx/symbols.hp", "symbol mode (SM), drawn as strokes by hp2xx"},
        {"hp2xx/ul.hp", "user units (SC), labels, dashed line types"},
        {"hp2xx/win_1.hp", "labels, drawn as strokes by hp2xx"},
        {"hpgl-plotter/HP8595E-FM.hpgl", "labels, dashed line types"},
        {"hpgl-plotter/R+S-analyzer.hpgl", "user units (SC), labels"},
        {"hpgl-plotter/hp.hpgl", "user units (SC)"},
    };
    const auto corpus = kortest::SharedDir() / "corpus" / "hpgl";
    // Every regular file under the corpus folder, subfolders included.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(corpus)) {
        if (!entry.is_regular_file())
            continue;
        // generic_string uses forward slashes, so the names match the list on any platform.
        const auto relative = entry.path().lexically_relative(corpus).generic_string();
        SCOPED_TRACE(relative);
        TempFolder temp;
        ON_ClassArray<ON_Line> lines;
        ON_ClassArray<ON_Circle> circles;
        const auto found =
            std::find_if(unlike.begin(), unlike.end(), [&](const Unlike& u) { return relative == u.file; });
        // Printed with a failed read, so a listed file names what makes it unlike.
        const char* reason = found == unlike.end() ? "" : found->reason;
        ASSERT_EQ(1, KorHPGL::Read(CString(entry.path().c_str()), 0, lines, circles)) << reason;
        if (found != unlike.end())
            continue;
        // Only lines are summed here; circles are not added, unlike the test above.
        double length = 0;
        for (int i = 0; i < lines.Count(); ++i)
            length += lines[i].Length();

        const auto result = kortest::RunChecker("check_hpgl.py", entry.path());
        ASSERT_EQ(0, result.exitCode) << result.err;
        const auto json = nlohmann::json::parse(result.out);
        double theirs = 0;
        for (const auto& [pen, penLength] : json["draw_length"].items())
            theirs += penLength.get<double>();
        // Relative 1e-6 with 1e-3 added, so a plot that draws nothing, where both lengths are 0,
        // still passes.
        EXPECT_NEAR(theirs, length, 1e-6 * theirs + 1e-3) << result.out;
    }
}

} // namespace
