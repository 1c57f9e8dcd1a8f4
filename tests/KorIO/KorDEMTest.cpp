// Reading ESRI ASCII grids: the header, the order of the points, how tokens
// are separated, failures, and grids made by other programs read as GDAL
// reads them.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "KorDEM.h"
#include "TestSupport.h"
#include "mfc.h"

namespace fs = std::filesystem;

namespace {

// Reaches the exported token reader.
struct KorDEMProbe : KorDEM
{
    using KorDEM::GetValue;
};

// Collects what one DEMToPointMatrix call gives back: its return value, the sizes it reports
// through references and the points. rows and columns start at -1, so a size the call never set
// cannot pass for a real one.
struct Grid
{
    int result = 0;
    int rows = -1, columns = -1;
    ON_3dPointArray points;
};

// Writes the text to a file in a fresh scratch directory and reads it back. The array first gets
// one point, so a success must replace it, since ExpectPoints wants exactly the grid's points, and
// a failure must leave Count() at 1, as Failures checks.
Grid ReadText(const std::string& text)
{
    kortest::ScratchDir dir;
    kortest::WriteFile(dir / "in.asc", text);
    Grid grid;
    grid.points.Append(ON_3dPoint(7, 7, 7)); // old content goes
    grid.result =
        KorDEM::DEMToPointMatrix(CString((dir / "in.asc").c_str()), grid.rows, grid.columns, grid.points);
    return grid;
}

// The expected result of a 3 by 2 grid with values 1 2 3 over 4 5 6, corner (100.5, 200.25) and
// cellsize 10. Columns go from west to east, and each column runs from the south row up, so the
// first point is the south-west value 4 and the second is the 1 above it.
const std::vector<ON_3dPoint> kSmallGrid = {{100.5, 200.25, 4}, {100.5, 210.25, 1}, {110.5, 200.25, 5},
                                            {110.5, 210.25, 2}, {120.5, 200.25, 6}, {120.5, 210.25, 3}};

// Checks a result against a 3-column, 2-row grid. The count is asserted before the loop, so a
// short array stops the check instead of being indexed past its end.
void ExpectPoints(const std::vector<ON_3dPoint>& expected, const Grid& grid, const std::string& name)
{
    ASSERT_EQ(1, grid.result) << name;
    EXPECT_EQ(2, grid.rows) << name;
    EXPECT_EQ(3, grid.columns) << name;
    ASSERT_EQ(int(expected.size()), grid.points.Count()) << name;
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(expected[i], grid.points[int(i)]) << name << " point " << i;
}

// The index of a value is column * rows plus its row counted from the south. For example, 6
// (column 2, south row) lands at 2 * 2 + 0 = 4, the point (120.5, 200.25, 6).
TEST(KorDEM, PointsGoColumnByColumnFromTheSouth)
{
    // Keyword case, separators, number notation and a missing NODATA_value must not change the
    // points. In the second case the values break lines as 1 2 3, then 4 5, then 6, so rows come
    // from the count of values and not from line ends.
    const struct
    {
        const char* name;
        std::string text;
    } cases[] = {
        {"one blank", "NCOLS 3\nnrows 2\nxllcorner 100.5\nyllcorner 200.25\ncellsize 10\nNODATA_value -9999\n"
                      "1 2 3\n4 5 6\n"},
        {"tabs, runs of blanks, CR LF",
         "ncols\t3\r\nnrows   2\r\nxllcorner\t \t100.5\r\nyllcorner 200.25\r\ncellsize 10\r\n"
         "NODATA_value -9999\r\n\r\n1\t2    3\r\n4 5\r\n6"},
        {"values as 1.0e0 and +2", "ncols 3 nrows 2 xllcorner 1.005e2 yllcorner 200.25 cellsize 1e1 "
                                   "NODATA_value -9999 1.0e0 +2 3.0 0.4E1 5 6.000"},
        {"no NODATA_value line", "ncols 3\nnrows 2\nxllcorner 100.5\nyllcorner 200.25\ncellsize 10\n"
                                 "1 2 3\n4 5 6\n"},
    };
    for (const auto& c : cases)
        ExpectPoints(kSmallGrid, ReadText(c.text), c.name);

    // Values must be read as whole tokens. 12.5 is the north cell of column 0, index 0 * 2 + 1 =
    // 1. -3.75e2 is the north cell of column 1, index 3. -9999 is the south cell of column 2,
    // index 2 * 2 + 0 = 4.
    std::vector<ON_3dPoint> special = kSmallGrid;
    special[1].z = 12.5;
    special[3].z = -375;
    special[4].z = -9999; // a NODATA cell is a point like any other
    ExpectPoints(special,
                 ReadText("ncols 3\nnrows 2\nxllcorner 100.5\nyllcorner 200.25\ncellsize 10\n"
                          "NODATA_value -9999\n12.5 -3.75e2 3\n4 5 -9999\n"),
                 "values read whole");
}

// Each value is the leading decimal number of its token ('d' or 'D' may
// start the exponent); a token without one is 0, but "nan" in any case and
// with either sign is a cell without data.
TEST(KorDEM, ValuesAreTheLeadingNumbersOfTheirTokens)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // An exponent with no digits is dropped, so "1e" and "1e+" give 1. Out-of-range exponents go
    // to infinity or 0, while the smallest subnormal survives. "0x10" stops at the x, and "inf" is
    // not a number here. "nan" counts only as a whole token, so "nan5" and "nanx" give 0.
    const std::vector<std::pair<std::string, double>> values = {
        {"-.5", -0.5},    {"5.", 5},       {"+7", 7},
        {"+-5", 0},       {"1.5D2", 150},  {"1.5d-1", 0.15},
        {"5x", 5},        {"x5", 0},       {"1e", 1},
        {"1e+", 1},       {"2E+03", 2000}, {".", 0},
        {"-", 0},         {"0x10", 0},     {"1e400", inf},
        {"-1e400", -inf}, {"1e-400", 0},   {"4.9e-324", 4.9406564584124654e-324},
        {"inf", 0},       {"nan", nan},    {"_3", 0},
        {"0.1", 0.1},     {"1_000", 1},    {"NaN", nan},
        {"-nan", nan},    {"+NAN", nan},   {"nan5", 0},
        {"nanx", 0}};
    // One row with as many columns as there are values, and no NODATA_value, so point i holds
    // value i: with nrows 1 the index i * 1 + 0 is just the column.
    std::string text =
        "ncols " + std::to_string(values.size()) + " nrows 1 xllcorner 0 yllcorner 0 cellsize 1\n";
    for (const auto& value : values)
        text += value.first + " ";
    const Grid grid = ReadText(text);
    ASSERT_EQ(1, grid.result);
    ASSERT_EQ(int(values.size()), grid.points.Count());
    // NaN never equals itself, so the NaN cases are checked with isnan instead of EXPECT_EQ.
    for (size_t i = 0; i < values.size(); ++i) {
        if (std::isnan(values[i].second))
            EXPECT_TRUE(std::isnan(grid.points[int(i)].z)) << values[i].first;
        else
            EXPECT_EQ(values[i].second, grid.points[int(i)].z) << values[i].first;
    }
}

// The grid is read through a buffer of 64 KiB: tokens that straddle a refill
// and one longer than the buffer itself come out whole.
TEST(KorDEM, TokensAcrossBufferRefillsStayWhole)
{
    // Quarter values with up to three integer digits average about 6.8 bytes with their separator,
    // so the 12000 before the long token take about 81,000 bytes, past 65,536.
    const int count = 40000;
    const int longAt = 12000; // past the first 64 KiB
    std::string values;
    for (int i = 0; i < count; ++i) {
        if (i == longAt)
            values += "2." + std::string(150000, '0') + "1";
        else
            values += std::to_string(i % 1000) + "." + std::to_string(25 * (i % 4));
        // Every seventh separator is CR LF, so two-byte line ends also land at varying offsets
        // across refills.
        values += i % 7 == 6 ? "\r\n" : " ";
    }
    const Grid grid = ReadText("ncols " + std::to_string(count) +
                               " nrows 1 xllcorner 0 yllcorner 0 cellsize 1\r\n" + values);
    ASSERT_EQ(1, grid.result);
    ASSERT_EQ(count, grid.points.Count());
    for (int i = 0; i < count; ++i) {
        const double expected = i == longAt ? 2.0 : i % 1000 + 0.25 * (i % 4);
        // ASSERT ends the loop at the first wrong value rather than reporting up to 40000
        // failures.
        ASSERT_EQ(expected, grid.points[i].z) << i;
    }
}

// A grid of "nan" cells, with "nan" as its NODATA_value too, keeps every
// cell without data and the one real value in its place.
TEST(KorDEM, NanCellsAreWithoutData)
{
    // Both the NODATA_value and 24 of the 25 cells are "nan"; cell k = 7 in reading order is the
    // only number.
    std::string text = "ncols 5\nnrows 5\nxllcorner 0\nyllcorner 0\ncellsize 1\nNODATA_value nan\n";
    for (int k = 0; k < 25; ++k)
        text += k == 7 ? "42.5 " : "nan ";
    const Grid grid = ReadText(text);
    ASSERT_EQ(1, grid.result);
    ASSERT_EQ(25, grid.points.Count());
    // Value 7 is column 2 of the second row from the north, row 3 from the south.
    const int given = 2 * 5 + 3;
    // The index is 2 * 5 + 3 = 13. With corner 0 and cellsize 1, a point's x and y are just its
    // column and its row counted from the south.
    for (int i = 0; i < 25; ++i) {
        if (i == given)
            EXPECT_EQ(ON_3dPoint(2, 3, 42.5), grid.points[i]);
        else
            EXPECT_TRUE(std::isnan(grid.points[i].z)) << i;
    }
}

// Zero columns or a negative row count read as success with no points. Zero columns with the
// largest int of rows shows that a zero product is not refused because of the size of its other
// factor.
TEST(KorDEM, EmptyGridsReadAsNoPoints)
{
    for (const char* text :
         {"ncols 0 nrows 5 xllcorner 0 yllcorner 0 cellsize 1 NODATA_value 0\n",
          "ncols 3 nrows -2 xllcorner 0 yllcorner 0 cellsize 1 NODATA_value 0\n",
          "ncols 0 nrows 2147483647 xllcorner 0 yllcorner 0 cellsize 1 NODATA_value 0\n"}) {
        const Grid grid = ReadText(text);
        EXPECT_EQ(1, grid.result) << text;
        EXPECT_EQ(0, grid.points.Count()) << text;
    }
}

// Each case leaves out or breaks one part of the header, and the message names it. A keyword with
// no value, an empty file and a first token that is a number all count as a missing ncols.
// yllcenter does not stand in for xllcorner, and dx asks for dy.
TEST(KorDEM, Failures)
{
    // Both size cases report too few values from the handful given, including 2147483647 x
    // 2147483647, whose product does not fit an int. The decimal-comma rows give more than ncols x
    // nrows values.
    const struct
    {
        std::string text;
        const wchar_t* error;
    } cases[] = {
        {"nrows 2\nxllcorner 0\nyllcorner 0\ncellsize 1\n1 2 3 4 5 6\n",
         L"The DEM file is not a valid ESRI DEM file: missing 'ncols'"},
        {"ncols", L"The DEM file is not a valid ESRI DEM file: missing 'ncols'"},
        {"", L"The DEM file is not a valid ESRI DEM file: missing 'ncols'"},
        {"1 2 3", L"The DEM file is not a valid ESRI DEM file: missing 'ncols'"},
        {"ncols 3 xllcorner 0 yllcorner 0 cellsize 1\n1 2 3\n",
         L"The DEM file is not a valid ESRI DEM file: missing 'nrows'"},
        {"ncols 3 nrows 1 yllcenter 0 cellsize 1\n1 2 3\n",
         L"The DEM file is not a valid ESRI DEM file: missing 'xllcorner'"},
        {"ncols 3 nrows 1 xllcorner 0 cellsize 1\n1 2 3\n",
         L"The DEM file is not a valid ESRI DEM file: missing 'yllcorner'"},
        {"ncols 3 nrows 1 xllcorner 0 yllcorner 0\n1 2 3\n",
         L"The DEM file is not a valid ESRI DEM file: missing 'cellsize'"},
        {"ncols 3 nrows 1 xllcorner 0 yllcorner 0 dx 1\n1 2 3\n",
         L"The DEM file is not a valid ESRI DEM file: missing 'dy'"},
        {"ncolsx 3", L"The DEM file is not a valid ESRI DEM file: unknown keyword 'ncolsx'"},
        {"ncols 3 nrows 1 xllcorner 0 yllcorner 0 cellsize 1 byteorder LSB\n1 2 3\n",
         L"The DEM file is not a valid ESRI DEM file: unknown keyword 'byteorder'"},
        // The value count must be ncols x nrows: no value is padded or shifted.
        {"ncols 3 nrows 2 xllcorner 0 yllcorner 0 cellsize 1\n1 2 3\n4 5\n",
         L"The DEM file is not a valid ESRI DEM file: too few values for ncols x nrows"},
        {"ncols 3 nrows 2 xllcorner 0 yllcorner 0 cellsize 1\n1,5 2,5 3,5\n4,5 5,5 6,5\n",
         L"The DEM file is not a valid ESRI DEM file: more values than ncols x nrows"},
        {"ncols 3 nrows 2 xllcorner 0 yllcorner 0 cellsize 1\n1 2 3\n4 5 6\nend of grid\n",
         L"The DEM file is not a valid ESRI DEM file: more values than ncols x nrows"},
        {"ncols 0 nrows 2 xllcorner 0 yllcorner 0 cellsize 1\n1 2\n",
         L"The DEM file is not a valid ESRI DEM file: more values than ncols x nrows"},
        // A few bytes cannot ask for millions of points.
        {"ncols 100000 nrows 100000 xllcorner 0 yllcorner 0 cellsize 1 NODATA_value 0\n1 2 3\n",
         L"The DEM file is not a valid ESRI DEM file: too few values for ncols x nrows"},
        {"ncols 2147483647 nrows 2147483647 xllcorner 0 yllcorner 0 cellsize 1\n1\n",
         L"The DEM file is not a valid ESRI DEM file: too few values for ncols x nrows"},
    };
    // SetError clears the text first, so GetError shows only what this read set.
    for (const auto& c : cases) {
        KorDEM::SetError(L"");
        const Grid grid = ReadText(c.text);
        EXPECT_EQ(0, grid.result) << c.text;
        EXPECT_EQ(CString(c.error), KorDEM::GetError()) << c.text;
        ASSERT_EQ(1, grid.points.Count()) << c.text; // left as it was
    }
    // A path that does not exist and a directory both give the read error, not a format message.
    int rows = 0, columns = 0;
    ON_3dPointArray points;
    KorDEM::SetError(L"");
    EXPECT_EQ(0, KorDEM::DEMToPointMatrix(CString(L"/nonexistent/in.asc"), rows, columns, points));
    EXPECT_EQ(CString(L"Unable to read DEM file"), KorDEM::GetError());
    kortest::ScratchDir dir;
    KorDEM::SetError(L"");
    EXPECT_EQ(0, KorDEM::DEMToPointMatrix(CString(dir.path().c_str()), rows, columns, points));
    EXPECT_EQ(CString(L"Unable to read DEM file"), KorDEM::GetError());
}

// GetValue returns 1 for a token ended by a separator and 0 when the end of the file ends it.
// After the last token it gives 0 and an empty token. Letters, digits, '_', '+', '.' and '-' stay
// in a token, while blanks, ';', tabs and line ends split. The one-argument form returns the token
// itself.
TEST(KorDEM, TokenReader)
{
    kortest::ScratchDir dir;
    kortest::WriteFile(dir / "tokens.txt", "  ab_1+.-;\xc3\xa9x9\r\n\tlast");
    FILE* file = _wfopen(CString((dir / "tokens.txt").c_str()), L"rt");
    ASSERT_NE(nullptr, file);
    CString token;
    EXPECT_EQ(1, KorDEMProbe::GetValue(file, token));
    EXPECT_EQ(CString(L"ab_1+.-"), token);
    EXPECT_EQ(CString(L"x9"), KorDEMProbe::GetValue(file)); // a letter outside ASCII separates
    EXPECT_EQ(0, KorDEMProbe::GetValue(file, token));
    EXPECT_EQ(CString(L"last"), token);
    EXPECT_EQ(0, KorDEMProbe::GetValue(file, token));
    EXPECT_EQ(CString(L""), token);
    fclose(file);
}

// Reads a grid here and with GDAL and compares the size, the corners, the
// values and the first row.
void ExpectAsGdalReadsIt(const fs::path& file, const std::string& name)
{
    // check_grid.py prints GDAL's view of the grid as JSON; a nonzero exit means GDAL could not
    // read the file.
    const kortest::CommandResult checked = kortest::RunChecker("check_grid.py", file);
    ASSERT_EQ(0, checked.exitCode) << name << ": " << checked.err;
    const nlohmann::json s = nlohmann::json::parse(checked.out);
    Grid grid;
    grid.result = KorDEM::DEMToPointMatrix(CString(file.c_str()), grid.rows, grid.columns, grid.points);
    ASSERT_EQ(1, grid.result) << name << ": " << CString(KorDEM::GetError()).GetString();
    const int rows = s["nrows"].get<int>(), columns = s["ncols"].get<int>();
    ASSERT_EQ(rows, grid.rows) << name;
    ASSERT_EQ(columns, grid.columns) << name;
    ASSERT_EQ(rows * columns, grid.points.Count()) << name;
    // A relative tolerance of 1e-6 that is never tighter than 1e-6 absolute. For a = 1000, any b
    // within 0.001 passes; near 0 the bound stays 1e-6.
    const auto near = [](double a, double b) { return std::abs(a - b) <= 1e-6 * std::max(1.0, std::abs(a)); };
    // Point 0 is the south-west cell. The last point is the north-east one, (columns - 1) * dx
    // east and (rows - 1) * dy north of it.
    EXPECT_TRUE(near(s["xll_corner"].get<double>(), grid.points[0].x)) << name;
    EXPECT_TRUE(near(s["yll_corner"].get<double>(), grid.points[0].y)) << name;
    // cellsize comes as a pair, dx then dy, so grids with unequal steps are compared too.
    const double dx = s["cellsize"][0].get<double>(), dy = s["cellsize"][1].get<double>();
    EXPECT_TRUE(near(s["xll_corner"].get<double>() + (columns - 1) * dx, grid.points.Last()->x)) << name;
    EXPECT_TRUE(near(s["yll_corner"].get<double>() + (rows - 1) * dy, grid.points.Last()->y)) << name;

    // GDAL holds Float32 values and leaves NODATA cells out of its
    // statistics.
    const bool hasNodata = !s["nodata"].is_null();
    const double nodata = hasNodata ? s["nodata"].get<double>() : 0.0;
    double lo = INFINITY, hi = -INFINITY, sum = 0;
    int count = 0;
    for (int i = 0; i < grid.points.Count(); ++i) {
        // Rounded to float as GDAL stores it, so NODATA matching and the statistics compare at the
        // same precision.
        const double z = float(grid.points[i].z);
        if (hasNodata && z == float(nodata))
            continue;
        lo = std::min(lo, z);
        hi = std::max(hi, z);
        sum += z;
        ++count;
    }
    // The cells skipped as NODATA must match GDAL's count of them.
    EXPECT_EQ(s["nodata_cells"].get<int>(), grid.points.Count() - count) << name;
    EXPECT_TRUE(near(s["min"].get<double>(), lo)) << name;
    EXPECT_TRUE(near(s["max"].get<double>(), hi)) << name;
    EXPECT_TRUE(near(s["mean"].get<double>(), sum / count)) << name;
    const nlohmann::json& firstRow = s["first_row"]; // the north row, from the west
    // Column i's north cell is the last of its rows points, at index i * rows + rows - 1. With 2
    // rows, column 1's north cell is index 3.
    for (int i = 0; i < int(firstRow.size()); ++i)
        EXPECT_TRUE(near(firstRow[i].get<double>(), float(grid.points[i * rows + rows - 1].z)))
            << name << " " << i;
}

// The header keywords may come in any case and any order, with centre origins and separate dx and
// dy; GDAL's reading is the reference for each case.
TEST(KorDEM, HeaderKeywordsReadByNameAsGdalReadsThem)
{
    KOR_REQUIRE_SHARED();
    const struct
    {
        const char* name;
        const char* text;
    } cases[] = {
        {"upper case, rows first, centre origin", "NROWS 2\nNCOLS 3\nCELLSIZE 10\nXLLCENTER 105.5\nYLLCENTER "
                                                  "205.25\nNODATA_VALUE -9999\n1 2 3\n4 5 6\n"},
        {"dx and dy", "ncols 3\nnrows 2\nxllcorner -10\nyllcorner 20\ndx 2.5\ndy 4\n1 2 3\n4 -9999 6\n"},
        {"mixed case, nodata and y before x",
         "NCols 3\nnodata_value -1\nNRows 2\nYllCorner 7\nXllCorner 8\nCellSize 0.5\n"
         "-1 2 3\n4 5 6\n"},
    };
    kortest::ScratchDir dir;
    for (const auto& c : cases) {
        // One file name is reused and overwritten for each case.
        const fs::path file = dir / "grid.asc";
        kortest::WriteFile(file, c.text);
        ExpectAsGdalReadsIt(file, c.name);
    }
}

TEST(KorDEM, CorpusGridsReadAsGdalReadsThem)
{
    KOR_REQUIRE_SHARED();
    const fs::path corpus = kortest::SharedDir() / "corpus" / "asc";
    // Every regular file under the corpus is compared with GDAL, except the one file GDAL itself
    // rejects.
    for (const auto& entry : fs::recursive_directory_iterator(corpus)) {
        if (!entry.is_regular_file())
            continue;
        const std::string name = entry.path().lexically_relative(corpus).generic_string();
        // Its NODATA_value and a value are "nan", which GDAL cannot read; the
        // "nan" cell stays without data and the others are read as the file
        // holds them.
        if (name == "gdal/nodata_nan.asc") {
            // The checker must fail here, so the points are checked by hand. With 6 points in 2
            // rows, index 1 is column 0's north cell (0 * 2 + 1) and index 4 is column 2's south
            // cell (2 * 2 + 0).
            EXPECT_NE(0, kortest::RunChecker("check_grid.py", entry.path()).exitCode);
            Grid grid;
            ASSERT_EQ(1, KorDEM::DEMToPointMatrix(CString(entry.path().c_str()), grid.rows, grid.columns,
                                                  grid.points));
            ASSERT_EQ(6, grid.points.Count());
            EXPECT_TRUE(std::isnan(grid.points[1].z)); // the north-west cell
            EXPECT_EQ(-1.0, grid.points[3].z);
            EXPECT_EQ(0.0, grid.points[5].z);
            EXPECT_EQ(3.0, grid.points[4].z); // the south-east cell
            continue;
        }
        ExpectAsGdalReadsIt(entry.path(), name);
    }
}

} // namespace
