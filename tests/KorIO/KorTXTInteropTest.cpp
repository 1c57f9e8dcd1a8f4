// Point files against the independent checker (Open3D and a line scan):
// files made by other programs read with the points it reports, and files
// written here read by it with the points written.
#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "KorTXT.h"
#include "TestSupport.h"

namespace {

// Count and bounding box, in the checker's terms.
struct Summary
{
    int points = 0;
    double min[3] = {0, 0, 0};
    double max[3] = {0, 0, 0};
};

Summary Summarize(const ON_3dPointArray& points)
{
    Summary s;
    s.points = points.Count();
    for (int i = 0; i < points.Count(); ++i) {
        const double v[3] = {points[i].x, points[i].y, points[i].z};
        for (int k = 0; k < 3; ++k) {
            s.min[k] = i == 0 ? v[k] : std::min(s.min[k], v[k]);
            s.max[k] = i == 0 ? v[k] : std::max(s.max[k], v[k]);
        }
    }
    return s;
}

// The checker's summary of a file; Open3D's own where it read the file,
// unless the line scan is asked for.
Summary Checked(const std::filesystem::path& file, const std::vector<std::string>& args, bool& byOpen3d,
                bool lineScan = false)
{
    const kortest::CommandResult run = kortest::RunChecker("check_points.py", file, args);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    const auto json = nlohmann::json::parse(run.out);
    byOpen3d = !lineScan && json.contains("open3d");
    const auto& source = byOpen3d ? json["open3d"] : json;
    Summary s;
    s.points = source["points"].get<int>();
    for (int k = 0; k < 3; ++k) {
        s.min[k] = source["bbox"][0][k].get<double>();
        s.max[k] = source["bbox"][1][k].get<double>();
    }
    return s;
}

void ExpectSame(const Summary& ours, const Summary& theirs, const std::string& name)
{
    ASSERT_EQ(ours.points, theirs.points) << name;
    for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(ours.min[k], theirs.min[k], 1e-6 * std::max(1.0, std::fabs(theirs.min[k]))) << name;
        EXPECT_NEAR(ours.max[k], theirs.max[k], 1e-6 * std::max(1.0, std::fabs(theirs.max[k]))) << name;
    }
}

// Every point file of the corpus, in the layout and with the delimiters its
// lines have; heading lines ("X,Y,Z") are no points, as for the checker.
TEST(KorTXTInterop, CorpusFilesReadWithTheCheckersPoints)
{
    KOR_REQUIRE_SHARED();
    struct Case
    {
        const char* file;
        int format;
        const wchar_t* delimiters;
        std::vector<std::string> checkerArgs;
        bool lineScan = false; // Open3D reads only the count a first line announces
    };
    const Case cases[] = {
        {"occt/bug30175_pnts.xyz", 0, L" ", {}},
        {"pdal/data.xyz", 0, L" \t", {}},
        {"pdal/missingheader.txt", 0, L" ", {}}, // a fourth column, ignored
        {"pdal/site_56_8.pts", 0, L" ", {}},     // the count line gives no point
        {"pdal/test.pts", 0, L" ", {}},
        {"pdal/bunny_8.pts", 0, L" ", {}, true}, // announces 8 points and holds 9
        {"pdal/autzen-point-format-3.txt", 0, L",", {}},
        {"pdal/crlf_test.txt", 0, L",", {}},
        {"pdal/crlf_test2.txt", 0, L" ", {}},
        {"pdal/decimate_file_grid.txt", 0, L" ", {}},
        {"pdal/delaunaytest.txt", 0, L",", {}},
        {"pdal/duplicates-unsorted.txt", 0, L" ", {}},
        {"pdal/grid.txt", 0, L", ", {}},
        {"pdal/numeric_dim.txt", 0, L" ", {}},
        {"pdal/quoted.txt", 0, L",", {}},
        {"pdal/utm17_1.txt", 0, L",", {}},
        {"trimesh/points_agisoft.xyz", 0, L" ", {}},
        // Point, northing, easting, elevation, description; CR LF line ends.
        {"bezitopo/topo0.asc", 7, L",", {"--xyz", "2,1,3"}},
        {"bezitopo/flattri.asc", 7, L",", {"--xyz", "2,1,3"}},
    };
    for (const Case& c : cases) {
        const auto path = kortest::SharedDir() / "corpus" / "points" / c.file;
        ON_ClassArray<Kor3dPoint> read;
        ASSERT_EQ(KorTXT::Read(CString(path.c_str()), c.format, c.delimiters, &read), 1) << c.file;
        ON_3dPointArray points;
        for (int i = 0; i < read.Count(); ++i)
            points.Append(read[i].m_point);
        bool byOpen3d = false;
        ExpectSame(Summarize(points), Checked(path, c.checkerArgs, byOpen3d, c.lineScan), c.file);
    }
    // Text without numbers: no points here, and the checker finds none either.
    const auto text = kortest::SharedDir() / "corpus" / "points" / "pdal" / "data1.txt";
    ON_ClassArray<Kor3dPoint> read;
    ASSERT_EQ(KorTXT::Read(CString(text.c_str()), 0, L" ", &read), 1);
    EXPECT_EQ(0, read.Count());
    EXPECT_EQ(1, kortest::RunChecker("check_points.py", text).exitCode);
}

TEST(KorTXTInterop, SurveyDescriptionsKeepTheirBlanks)
{
    KOR_REQUIRE_SHARED();
    const auto path = kortest::SharedDir() / "corpus" / "points" / "bezitopo" / "topo0.asc";
    ON_ClassArray<Kor3dPoint> read;
    ASSERT_EQ(KorTXT::Read(CString(path.c_str()), 7, L",", &read), 1);
    ASSERT_GT(read.Count(), 0);
    // First line: 1,538542.57000,1455644.37100,681.31000,I
    EXPECT_EQ(read[0].m_number, CString(L"1"));
    EXPECT_EQ(read[0].m_point, ON_3dPoint(1455644.371, 538542.57, 681.31));
    EXPECT_EQ(read[0].m_description, CString(L"I"));
    int blanks = 0;
    for (int i = 0; i < read.Count(); ++i) {
        EXPECT_EQ(read[i].m_description.Find(L'\r'), -1) << i;
        blanks += read[i].m_description.Find(L' ') >= 0;
    }
    EXPECT_GT(blanks, 0);
}

TEST(KorTXTInterop, WrittenFilesReadByTheChecker)
{
    KOR_REQUIRE_SHARED();
    ON_3dPointArray points;
    for (int i = 0; i < 200; ++i)
        points.Append(ON_3dPoint(std::sin(i) * 100.0, std::cos(i * 0.5) * 2.5, i * 0.125 - 7));
    kortest::ScratchDir dir;
    struct Case
    {
        const char* name;
        const wchar_t* separator;
        bool open3d; // Open3D reads whitespace-separated files itself
    } cases[] = {{"blank", L" ", true}, {"comma", L", ", false}, {"semicolon", L";", false}};
    for (const Case& c : cases) {
        const auto path = dir / (std::string(c.name) + ".xyz");
        ASSERT_EQ(KorTXT::Write(points, CString(path.c_str()), c.separator), 1) << c.name;
        bool byOpen3d = false;
        ExpectSame(Summarize(points), Checked(path, {}, byOpen3d), c.name);
        EXPECT_EQ(byOpen3d, c.open3d) << c.name;
    }
}

} // namespace
