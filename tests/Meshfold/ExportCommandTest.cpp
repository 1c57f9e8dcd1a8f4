#include "ExportTest.h"

#include <nlohmann/json.hpp>
#include <sstream>

#include "MeshfoldCommand.h"
#include "arx.h"

namespace {

using json = nlohmann::json;

// A drawing in DXF, written as "code value" lines: a red 3D face A1, a
// polyface mesh A2 (two triangles) on the green layer, a blue cylinder B1, a
// line C1 and a circle C2.
const char kDrawing[] = R"(0 SECTION
2 TABLES
0 TABLE
2 LAYER
0 LAYER
2 Green
70 0
62 3
0 ENDTAB
0 ENDSEC
0 SECTION
2 ENTITIES
0 3DFACE
5 A1
8 0
62 1
10 0
20 0
30 0
11 1
21 0
31 0
12 1
22 1
32 0
13 0
23 1
33 0
0 POLYLINE
5 A2
8 Green
66 1
70 64
71 4
72 2
0 VERTEX
8 Green
70 192
10 0
20 0
30 1
0 VERTEX
8 Green
70 192
10 2
20 0
30 1
0 VERTEX
8 Green
70 192
10 2
20 2
30 1
0 VERTEX
8 Green
70 192
10 0
20 2
30 1
0 VERTEX
8 Green
70 128
71 1
72 2
73 3
0 VERTEX
8 Green
70 128
71 1
72 3
73 4
0 SEQEND
0 3DSOLID
5 B1
8 0
62 5
1 CYLINDER 5,5,0 1 3
0 LINE
5 C1
8 0
10 0
20 0
30 0
11 1
21 1
31 0
0 CIRCLE
5 C2
8 0
10 0
20 0
30 0
40 1
0 ENDSEC
0 EOF
)";

// The DXF text of "code value" lines: each group on two lines.
std::string Dxf(const std::string& groups)
{
    std::istringstream in(groups);
    std::string dxf;
    for (std::string line; std::getline(in, line);) {
        const size_t blank = line.find(' ');
        dxf += line.substr(0, blank) + "\n" + line.substr(blank + 1) + "\n";
    }
    return dxf;
}

json RunJson(const kortest::CommandResult& run)
{
    EXPECT_EQ(run.exitCode, 0) << run.err << run.out;
    return json::parse(run.out, nullptr, false);
}

class ExportCommandTest : public ExportTest
{
  protected:
    void SetUp() override
    {
        ExportTest::SetUp();
        setenv("temp", m_out.path().c_str(), 1); // the solids' temporary STL file
        const auto loaded = arxtest::LoadDxfText(Dxf(kDrawing));
        ASSERT_TRUE(loaded.ok) << loaded.error;
        for (AcDbObjectId id : arxtest::ModelSpaceEntities())
            m_ids[arxtest::HandleOf(id)] = id;
    }
    void TearDown() override
    {
        unsetenv("temp");
        ExportTest::TearDown();
    }

    // Runs the command on the replies; its result.
    static int Run(const std::string& replies)
    {
        arxtest::SetInput(replies);
        return MeshfoldCommand();
    }
    // The command line's text since the drawing was loaded.
    static std::wstring Transcript() { return arxtest::Transcript(); }
    static bool EndsWith(const std::wstring& text, const std::wstring& end)
    {
        return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
    }

    void ExpectHighlighted(std::initializer_list<Adesk::UInt64> handles)
    {
        for (Adesk::UInt64 handle : handles)
            EXPECT_TRUE(arxtest::IsHighlighted(m_ids.at(handle))) << std::hex << handle;
    }

    std::map<Adesk::UInt64, AcDbObjectId> m_ids;
    kortest::ScratchDir m_out;
};

TEST_F(ExportCommandTest, WritesTheSelectedMeshesWithTheirColours)
{
    KOR_REQUIRE_SHARED();
    for (const char* type : {"ASCII", "Binary"}) {
        SCOPED_TRACE(type);
        const auto path = m_out / (std::string(type) + ".vtk");
        ASSERT_EQ(Run("#A1\n#A2\n#C1\n\n" + path.string() + "\n" + type + "\nOK\n"), 1)
            << Utf8::Encode(Transcript());
        EXPECT_TRUE(EndsWith(Transcript(), L"OK\nSuccessfully exported 2 meshes to a VTK file\n"))
            << Utf8::Encode(Transcript());
        EXPECT_NE(Transcript().find(L"Save As (Visualization Toolkit VTK Files (*.vtk)) [Export]: "),
                  std::wstring::npos);
        ExpectHighlighted({0xA1, 0xA2, 0xC1});
        EXPECT_FALSE(arxtest::IsHighlighted(m_ids.at(0xC2)));

        const json summary = RunJson(kortest::RunChecker("check_vtk.py", path, {"--strict"}));
        ASSERT_TRUE(summary.is_object());
        EXPECT_EQ(summary["encoding"], type == std::string("ASCII") ? "ascii" : "binary");
        EXPECT_EQ(summary["polys"], 3);
        EXPECT_EQ(summary["polys_by_size"], json({{"3", 2}, {"4", 1}}));

        const json dump = RunJson(kortest::RunCommand({"/usr/bin/python3", VTK_DUMP_SCRIPT, path.string()}));
        ASSERT_TRUE(dump.is_object());
        EXPECT_EQ(dump["errors"], 0);
        EXPECT_EQ(dump["cell_data"]["Colors"]["values"], json({255, 0, 0, 0, 255, 0, 0, 255, 0}));
        EXPECT_EQ(dump["cell_data"]["MeshIndex"]["values"], json({0, 1, 1}));
    }
    EXPECT_EQ(Stored(), std::make_pair(1, 50));
}

// The slider sets FACETRES while solids are meshed: the host's cylinder has
// 4n - 4 triangles for n = 8 + round(8 FACETRES) points around.
TEST_F(ExportCommandTest, ResolutionSetsTheFacetResolutionOfSolids)
{
    KOR_REQUIRE_SHARED();
    struct Case
    {
        int resolution;
        int triangles; // of the cylinder
    };
    for (const Case& c : {Case{0, 28}, Case{50, 188}, Case{100, 348}}) {
        SCOPED_TRACE(c.resolution);
        const auto path = m_out / ("solid" + std::to_string(c.resolution) + ".vtk");
        ASSERT_EQ(
            Run("#A1\n#B1\n#C2\n\n" + path.string() + "\n1022=" + std::to_string(c.resolution) + "\nOK\n"),
            1);
        EXPECT_TRUE(EndsWith(Transcript(), L"Successfully exported 2 meshes to a VTK file\n"));
        ExpectHighlighted({0xA1, 0xB1, 0xC2});

        const json summary = RunJson(kortest::RunChecker("check_vtk.py", path, {"--strict"}));
        ASSERT_TRUE(summary.is_object());
        EXPECT_EQ(summary["polys_by_size"], json({{"3", c.triangles}, {"4", 1}}));
        resbuf facetRes;
        ASSERT_EQ(acedGetVar(L"FACETRES", &facetRes), RTNORM);
        EXPECT_EQ(facetRes.resval.rreal, 0.5); // put back after the export
    }
}

// The save dialog asks before an existing file is replaced: "No" asks for
// another name, "Yes" replaces it.
TEST_F(ExportCommandTest, ReplacingAFileAsksFirst)
{
    const auto path = m_out / "old.vtk";
    kortest::WriteFile(path, "old");
    EXPECT_EQ(Run("#A1\n\n" + path.string() + "\nNo\n*Cancel*\n"), 0);
    EXPECT_EQ(kortest::ReadFile(path), "old");
    const auto boxes = m_frontEnd.Shown(ShownItem::Kind::MessageBox);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].result, IDNO);

    EXPECT_EQ(Run("#A1\n\n" + path.string() + "\nYes\nOK\n"), 1);
    EXPECT_EQ(kortest::ReadFile(path).rfind("# vtk DataFile Version 3.0\n", 0), 0u);
}

TEST_F(ExportCommandTest, LinesAloneGiveAnEmptyFile)
{
    KOR_REQUIRE_SHARED();
    const auto path = m_out / "lines.vtk";
    ASSERT_EQ(Run("#C1\n#C2\n\n" + path.string() + "\nOK\n"), 1);
    EXPECT_TRUE(EndsWith(Transcript(), L"Successfully exported 0 meshes to a VTK file\n"));
    EXPECT_EQ(Transcript().find(L"left out"), std::wstring::npos); // other kinds are not counted
    ExpectHighlighted({0xC1, 0xC2});
    const json summary = RunJson(kortest::RunChecker("check_vtk.py", path, {"--strict"}));
    ASSERT_TRUE(summary.is_object());
    EXPECT_EQ(summary["points"], 0);
    EXPECT_EQ(summary["cells"], 0);
}

// A solid whose temporary file cannot be written is left out, and the line
// before the success text says so.
TEST_F(ExportCommandTest, EntitiesLeftOutAreNamedBeforeTheSuccessText)
{
    setenv("temp", (m_out / "missing" / "folder").c_str(), 1);
    const auto path = m_out / "partial.vtk";
    ASSERT_EQ(Run("#A1\n#B1\n#C1\n\n" + path.string() + "\nOK\n"), 1);
    EXPECT_TRUE(EndsWith(Transcript(),
                         L"OK\nEntities left out: 1 (last reason: Unable to write temporary file)\n"
                         L"Successfully exported 1 meshes to a VTK file\n"))
        << Utf8::Encode(Transcript());
}

TEST_F(ExportCommandTest, CancelledStepsEndTheCommandAndKeepTheRegistry)
{
    struct Case
    {
        const char* name;
        std::string replies; // "<path>" stands for the output file
        const wchar_t* failure;
        bool optionsShown;
        bool selected; // A1 was selected, so it stays highlighted
    };
    const Case cases[] = {
        {"selection cancelled", "#A1\n*Cancel*\n", L"Failure [No entities selected]\n", false, false},
        {"nothing selected", "\n", L"Failure [No entities selected]\n", false, false},
        {"save dialog cancelled", "#A1\n\n*Cancel*\n", L"Failure [Command cancelled]\n", false, true},
        {"options cancelled", "#A1\n\n<path>\nBinary\n1022=90\nCancel\n", L"Failure [Command cancelled]\n",
         true, true},
        {"options left unanswered", "#A1\n\n<path>\nASCII\n", L"Failure [Command cancelled]\n", true, true},
    };
    const auto path = m_out / "cancelled.vtk";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        arxtest::ResetHost();
        ASSERT_TRUE(arxtest::LoadDxfText(Dxf(kDrawing)).ok);
        Store(0, 20);
        const auto registry = RegistryFiles();
        m_frontEnd.shown.clear();

        std::string replies = c.replies;
        if (const size_t at = replies.find("<path>"); at != std::string::npos)
            replies.replace(at, 6, path.string());
        EXPECT_EQ(Run(replies), 0);
        EXPECT_TRUE(EndsWith(Transcript(), c.failure)) << Utf8::Encode(Transcript());
        EXPECT_EQ(m_frontEnd.Shown(ShownItem::Kind::Dialog).size(), c.optionsShown ? 1u : 0u);
        EXPECT_EQ(RegistryFiles(), registry);
        EXPECT_FALSE(std::filesystem::exists(path));
        EXPECT_EQ(arxtest::Leftovers(), "");
        EXPECT_EQ(arxtest::IsHighlighted(arxtest::ModelSpaceEntities().front()), c.selected);
    }
}

// A stored type that names no button reaches the writer as -1, which refuses
// it; a file that cannot be made is refused too. Either way the choice made
// in the dialog is stored and the writer's text shows in a warning box.
TEST_F(ExportCommandTest, WriterFailuresShowTheirTextInAWarningBox)
{
    struct Case
    {
        const char* name;
        int storedType;
        std::filesystem::path path;
        const wchar_t* text; // the start of the box's text
        int typeAfter;
    };
    const Case cases[] = {
        {"unknown stored type", 7, m_out / "typed.vtk", L"Invalid VTK file type -1: 0 is ASCII, 1 is binary",
         -1},
        {"missing folder", 0, m_out / "missing" / "out.vtk", L"Unable to write to VTK file \"", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Store(c.storedType, 50);
        m_frontEnd.shown.clear();
        EXPECT_EQ(Run("#A1\n\n" + c.path.string() + "\n1022=0\nOK\n"), 0);
        const auto boxes = m_frontEnd.Shown(ShownItem::Kind::MessageBox);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].caption.str(), kMeshfoldTitle);
        EXPECT_EQ(boxes[0].id, static_cast<UINT>(MB_ICONWARNING));
        EXPECT_EQ(boxes[0].owner, adsw_acadMainWnd());
        EXPECT_EQ(boxes[0].text.Left(static_cast<int>(wcslen(c.text))).str(), c.text);
        EXPECT_EQ(Transcript().find(L"Successfully"), std::wstring::npos);
        EXPECT_FALSE(std::filesystem::exists(c.path));
        EXPECT_EQ(Stored(), std::make_pair(c.typeAfter, 0));
        ExpectHighlighted({0xA1});
    }
}

TEST_F(ExportCommandTest, RefusesAnotherReleaseBeforeAsking)
{
    arxtest::SetVernum(L"D.0.0");
    EXPECT_EQ(Run("#A1\n\n"), 0);
    const auto boxes = m_frontEnd.Shown(ShownItem::Kind::MessageBox);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption.str(), L"Incompatible AutoCAD Version");
    EXPECT_EQ(Transcript().find(L"Select objects"), std::wstring::npos);
    EXPECT_FALSE(arxtest::IsHighlighted(m_ids.at(0xA1)));
}

} // namespace
