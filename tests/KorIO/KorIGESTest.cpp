// IGES import: the file layout, directory entries and their status, parameter records, matrices, layers and
// colours, every kind of entity written, files that are broken on purpose, and files made by other programs
// checked by an independent 3DM reader.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "FrontEndScope.h"
#include "Kor3DM.h"
#include "KorIGES.h"
#include "QueuedFrontEnd.h"
#include "TestSupport.h"

namespace fs = std::filesystem;

namespace {

// Reaches the parameter reader, and chooses meshes (1) or breps for B-spline surfaces as a program that
// links the library may.
struct KorIGESProbe : KorIGES
{
    // The value is stored as given; the tests pass 1 for meshes and 0 for breps.
    explicit KorIGESProbe(int surfacesAsMesh = 1) { m_surfacesAsMesh = surfacesAsMesh; }
    using KorIGES::m_pdLineCount;
    using KorIGES::m_pdLines;
    using KorIGES::ReadParameters;
    using KorIGES::ReadParametricSplineSurface;
    using KorIGES::ShowParameters;
};

// One directory entry with its parameters (without the type number and the closing ';').
struct Entity
{
    // The entity type number, written on both directory lines and at the head of the parameter
    // record.
    int type;
    // Comma-separated values as they appear in the record; MakeIges adds the type before them and
    // the ';' after.
    std::string parameters;
    // Eight digits, two each for blank status, subordinate switch, entity use and hierarchy:
    // 01000000 is blanked, 00010000 physically dependent, 00000500 parametric.
    std::string status = "00000000";
    // Written as the level field; the importer names the layer after it.
    int level = 1;
    // The IGES colour number, 0 for none.
    int color = 0;
    int form = 0;
    // The DE pointer of a transformation matrix entry, 0 for none.
    int matrix = 0;
};

// One 80-column line: the text padded or cut to 72 columns, the section letter in column 73 and
// the sequence number right-aligned in columns 74 to 80.
std::string Column73(std::string text, char section, int sequence)
{
    text.resize(72, ' ');
    char tail[16];
    // Eight characters and the terminator fit in 16.
    std::snprintf(tail, sizeof tail, "%c%7d", section, sequence);
    return text + tail + "\n";
}

// A fixed-format IGES file holding the entities in order; entity i has the DE pointer 2i + 1.
std::string MakeIges(const std::vector<Entity>& entities, const std::string& afterTerminate = "")
{
    // Directory and parameter lines are gathered apart because the D section comes before the P
    // section in the file.
    std::string d, p;
    // Sequence number of the next P line; an entity's first one becomes its parameter pointer.
    int pLine = 1;
    for (size_t i = 0; i < entities.size(); ++i) {
        const Entity& e = entities[i];
        const std::string record = std::to_string(e.type) + "," + e.parameters + ";";
        const int first = pLine;
        // 64 columns of data per P line, so a longer record continues on the next line, padded
        // with blanks at its end.
        for (size_t at = 0; at < record.size(); at += 64) {
            char pointer[16];
            // Columns 65 to 72 of every P line point back to the entity's first D line, 2i + 1.
            std::snprintf(pointer, sizeof pointer, "%8d", static_cast<int>(2 * i + 1));
            std::string piece = record.substr(at, 64);
            piece.resize(64, ' ');
            p += Column73(piece + pointer, 'P', pLine++);
        }
        char line[96];
        // First D line: type, parameter pointer, structure, line font, level, view, matrix
        // pointer, label display and status.
        std::snprintf(line, sizeof line, "%8d%8d%8d%8d%8d%8d%8d%8d%8s", e.type, first, 0, 0, e.level, 0,
                      e.matrix, 0, e.status.c_str());
        d += Column73(line, 'D', static_cast<int>(2 * i + 1));
        // Second D line: type, line weight, colour, parameter line count (pLine - first), form, 24
        // blank columns for the reserved and label fields, and subscript.
        std::snprintf(line, sizeof line, "%8d%8d%8d%8d%8d%24s%8d", e.type, 0, e.color, pLine - first, e.form,
                      "", 0);
        d += Column73(line, 'D', static_cast<int>(2 * i + 2));
    }
    // The Global section declares ',' and ';' as delimiters in Hollerith form; the T line counts
    // one S and one G line and leaves the D and P counts out; afterTerminate is appended as it
    // stands.
    return Column73("test file", 'S', 1) + Column73("1H,,1H;;", 'G', 1) + d + p +
           Column73("S      1G      1", 'T', 1) + afterTerminate;
}

// What a 3DM file holds, read back through the library's 3DM reader.
struct Model
{
    // ReadStart's result; 0 when the 3DM file could not be opened, and the model then stays empty.
    int read = 0;
    // Owned copies of the objects, in the order the file holds them.
    std::vector<std::unique_ptr<ON_Object>> objects;
    // Attributes of objects[i], at the same index.
    std::vector<ON_3dmObjectAttributes> attributes;
    // Layer names in table order, indexed by an attribute's m_layer_index.
    std::vector<std::wstring> layers;

    // Null for an index past the end or for an object of another class, so tests can ASSERT_TRUE
    // the result.
    template <class T> const T* Get(size_t i) const
    {
        return i < objects.size() ? T::Cast(objects[i].get()) : nullptr;
    }
    // at() throws for a missing object or a layer index outside the table, which fails the test
    // rather than reading out of range.
    std::wstring Layer(size_t i) const
    {
        return layers.at(static_cast<size_t>(attributes.at(i).m_layer_index));
    }
};

Model ReadModel(const fs::path& path)
{
    Model model;
    ON_3dmProperties properties;
    int count = 0;
    // count receives the number of objects in the file.
    model.read = Kor3DM::ReadStart(CString(path.c_str()), properties, count);
    for (int i = 0; model.read && i < count; ++i) {
        // Duplicate gives the Model copies it owns through unique_ptr, which it keeps using after
        // ReadEnd below.
        model.objects.emplace_back(Kor3DM::ReadGetObject(i)->Duplicate());
        model.attributes.emplace_back();
        Kor3DM::ReadGetObjectAttributes(i, model.attributes.back());
    }
    for (int i = 0; model.read && i < Kor3DM::ReadGetLayerTableSize(); ++i) {
        ON_Layer layer;
        Kor3DM::ReadGetLayer(i, layer);
        model.layers.emplace_back(static_cast<const wchar_t*>(layer.LayerName()));
    }
    // Reached whether or not ReadStart succeeded.
    Kor3DM::ReadEnd();
    return model;
}

class KorIGESTest : public ::testing::Test
{
  protected:
    // Imports the file text; the result, and the model written (read == 0 when there is no file).
    Model Import(const std::string& text, int* result = nullptr, int surfacesAsMesh = 1)
    {
        // Each import overwrites in.igs in the fixture's scratch folder.
        kortest::WriteFile(m_dir / "in.igs", text);
        return ImportFile(m_dir / "in.igs", result, surfacesAsMesh);
    }
    Model ImportFile(const fs::path& path, int* result = nullptr, int surfacesAsMesh = 1)
    {
        // A file left by an earlier import would otherwise pass for the output of one that failed;
        // the model is read only if Out() exists afterwards.
        fs::remove(Out());
        KorIGESProbe iges(surfacesAsMesh);
        const int r = iges.IGESTo3DM(CString(path.c_str()), CString(Out().c_str()), 4);
        // With a result pointer the caller checks the return code, which lets failures be tested;
        // without one, anything but 1 fails the test and prints the error.
        if (result)
            *result = r;
        else
            EXPECT_EQ(1, r) << KorIGES::GetError().GetString();
        // read == 0 marks that no output file was written.
        return fs::exists(Out()) ? ReadModel(Out()) : Model();
    }
    fs::path Out() const { return m_dir / "out.3dm"; }

    kortest::ScratchDir m_dir;
};

// A rational B-spline surface record: the bilinear patch over (0,0,0), (1,0,0), (0,1,0) and (1,1,1).
const char* const kBilinearPatch =
    "1,1,1,1,0,0,1,0,0,0.,0.,1.,1.,0.,0.,1.,1.,1.,1.,1.,1.,0.,0.,0.,1.,0.,0.,0.,"
    "1.,0.,1.,1.,1.,0.,1.,0.,1.";

// The unit half circle about the origin in rational form: five control points of degree 2 with a double
// knot at 1, so that neither the weights nor the knots can be replaced by others.
const char* const kHalfCircleKnots = "0.,0.,0.,1.,1.,2.,2.,2.,";
// Five points (1,0,0), (1,1,0), (0,1,0), (-1,1,0) and (-1,0,0): two quarter arcs meeting at
// (0,1,0).
const char* const kHalfCirclePoints = "1.,0.,0.,1.,1.,0.,0.,1.,0.,-1.,1.,0.,-1.,0.,0.,";
// √2/2 on the corner points, the weight of a quarter circle in rational quadratic form; five
// points of degree 2 need 5 + 2 + 1 = 8 knots, as kHalfCircleKnots gives.
const std::string kHalfCircleWeights = "1.,0.70710678118654757,1.,0.70710678118654757,1.,";

// The default tolerance of 1e-9 suits exact geometry; callers pass a larger one where meshing or
// sampling is involved.
void ExpectPoint(const ON_3dPoint& expected, const ON_3dPoint& actual, double tolerance = 1e-9)
{
    EXPECT_NEAR(expected.x, actual.x, tolerance);
    EXPECT_NEAR(expected.y, actual.y, tolerance);
    EXPECT_NEAR(expected.z, actual.z, tolerance);
}

// The box, as [[min], [max]], of points on the model: 201 along each curve, the vertices of meshes and the
// points themselves. openNURBS bounds an arc by its control polygon, which reaches beyond the arc.
nlohmann::json PointBox(const Model& model)
{
    // Starts inverted, with the minimum at +∞ and the maximum at −∞, so the first point sets both
    // corners; a model without points gets it back unchanged.
    nlohmann::json box = {{HUGE_VAL, HUGE_VAL, HUGE_VAL}, {-HUGE_VAL, -HUGE_VAL, -HUGE_VAL}};
    const auto add = [&](const ON_3dPoint& p) {
        const double coordinates[] = {p.x, p.y, p.z};
        for (int axis = 0; axis < 3; ++axis) {
            box[0][axis] = std::min(box[0][axis].get<double>(), coordinates[axis]);
            box[1][axis] = std::max(box[1][axis].get<double>(), coordinates[axis]);
        }
    };
    for (const auto& object : model.objects) {
        if (const ON_Curve* curve = ON_Curve::Cast(object.get())) {
            // 201 evenly spaced parameters from the start of the domain to its end, both included.
            const ON_Interval domain = curve->Domain();
            for (int i = 0; i <= 200; ++i)
                add(curve->PointAt(domain.ParameterAt(i / 200.0)));
        } else if (const ON_Mesh* mesh = ON_Mesh::Cast(object.get())) {
            for (int i = 0; i < mesh->VertexCount(); ++i)
                add(ON_3dPoint(mesh->m_V[i]));
        } else if (const ON_Point* point = ON_Point::Cast(object.get())) {
            add(point->point);
        } else {
            // Any other class, such as a brep, fails the test, since no points are taken from it.
            ADD_FAILURE() << "no points taken from " << object->ClassId()->ClassName();
        }
    }
    return box;
}

} // namespace

TEST_F(KorIGESTest, FilesWithoutEntriesOrUnreadableFail)
{
    int result = -1;
    // S, G and T lines with no D or P entries: result 0, the message below, and no 3DM file.
    Model model = Import(Column73("", 'S', 1) + Column73("1H,,1H;;", 'G', 1) + Column73("", 'T', 1), &result);
    EXPECT_EQ(0, result);
    EXPECT_EQ(L"Invalid IGES file", std::wstring(KorIGES::GetError().GetString()));
    EXPECT_FALSE(fs::exists(Out()));

    KorIGES iges;
    // A path that doesn't exist gives a different message from a file without entries.
    EXPECT_EQ(0, iges.IGESTo3DM(CString((m_dir / "missing.igs").c_str()), CString(Out().c_str()), 4));
    EXPECT_EQ(L"Error reading IGES file", std::wstring(KorIGES::GetError().GetString()));
    EXPECT_FALSE(fs::exists(Out()));
}

TEST_F(KorIGESTest, LinesAfterTheTerminateLineAndAnUnpairedDirectoryLineAreNotRead)
{
    // One line from (1,2,3) to (4,5,6), used alone and as the start of the two altered files
    // below.
    const std::string line = MakeIges({{110, "1.,2.,3.,4.,5.,6."}});
    Model model = Import(line);
    ASSERT_EQ(1u, model.objects.size());
    const ON_LineCurve* curve = model.Get<ON_LineCurve>(0);
    ASSERT_TRUE(curve);
    ExpectPoint(ON_3dPoint(1, 2, 3), curve->m_line.from);
    ExpectPoint(ON_3dPoint(4, 5, 6), curve->m_line.to);

    // A second whole IGES file after the T line adds no object.
    model = Import(MakeIges({{110, "1.,2.,3.,4.,5.,6."}}, MakeIges({{116, "9.,9.,9."}})));
    EXPECT_EQ(1u, model.objects.size());

    std::string odd = line;
    odd.insert(odd.find("D      2\n") + 9,
               Column73("     116       1       0       0       1       0       0       000000000", 'D', 3));
    // Still one object: the unpaired D line makes no entry.
    model = Import(odd);
    EXPECT_EQ(1u, model.objects.size());
}

TEST_F(KorIGESTest, StatusDecidesWhatIsReadAtTopLevel)
{
    // Each line is referenced by a composite curve (entry 9).
    Model model = Import(MakeIges({{110, "0.,0.,0.,1.,0.,0.", "00010000"},
                                   {110, "0.,0.,0.,2.,0.,0.", "00000500"},
                                   {110, "0.,0.,0.,3.,0.,0.", "01000000"},
                                   {110, "0.,0.,0.,4.,0.,0.", "00030000"},
                                   {102, "4,1,3,5,7"}}));
    // Objects come in D order: the top-level lines at DE 5 and 7 first, then the composite curve's
    // members DE 1, 5, 7 where the composite stands, last.
    std::vector<double> lengths;
    for (size_t i = 0; i < model.objects.size(); ++i)
        lengths.push_back(model.Get<ON_LineCurve>(i)->m_line.Length());
    // Top level: the blanked line and the doubly dependent one; through the composite curve: the physically
    // dependent, the blanked and the doubly dependent lines. The parametric one never.
    EXPECT_EQ((std::vector<double>{3, 4, 1, 3, 4}), lengths);
}

TEST_F(KorIGESTest, LevelNamesTheLayerAndColourNumberGivesTheColour)
{
    struct Case
    {
        int level, color;
        std::wstring layer;
        bool fromLayer;
        unsigned int rgb;
    };
    // Level 7 with colour 1 takes its colour from the layer; colours 2, 3, 7 and 8 give fixed
    // colours, and 0 and the negative -12 give white. Levels 0, 256 and -3 land on layer "0",
    // while 7, 255 and 1 name their own layers. openNURBS keeps red in the low byte, so 0x0000FF
    // is red and 0xFFFF00 cyan.
    const std::vector<Case> cases = {
        {7, 1, L"7", true, 0},          {0, 2, L"0", false, 0x0000FF},     {256, 3, L"0", false, 0x00FF00},
        {-3, 7, L"0", false, 0xFFFF00}, {255, 8, L"255", false, 0xFFFFFF}, {1, -12, L"1", false, 0xFFFFFF},
        {1, 0, L"1", false, 0xFFFFFF}};
    std::vector<Entity> entities;
    for (const Case& c : cases) {
        // Each case is a point (116) with its own level and colour.
        entities.push_back({116, "1.,2.,3."});
        entities.back().level = c.level;
        entities.back().color = c.color;
    }
    Model model = Import(MakeIges(entities));
    ASSERT_EQ(cases.size(), model.objects.size());
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(cases[i].layer, model.Layer(i));
        EXPECT_EQ(cases[i].fromLayer, model.attributes[i].ColorSource() == ON::color_from_layer);
        if (!cases[i].fromLayer) {
            // The mask keeps the three colour bytes and drops the alpha byte.
            EXPECT_EQ(cases[i].rgb, static_cast<unsigned int>(model.attributes[i].m_color) & 0xFFFFFF);
        }
    }
}

TEST_F(KorIGESTest, ParameterRecordsSpanLinesAndDropEmptyParameters)
{
    // 70 characters: the record runs over two P lines.
    Model model =
        Import(MakeIges({{110, "1.000000000000000,2.000000000000000,3.000000000000000,4.,5.,6.D0"}}));
    // The record runs past the 64 columns of the first P line; the end point comes from the second
    // line, and "6.D0" shows a D exponent read as 6.
    ASSERT_EQ(1u, model.objects.size());
    ExpectPoint(ON_3dPoint(4, 5, 6), model.Get<ON_LineCurve>(0)->m_line.to);

    // A defaulted parameter disappears: the line has five values and fails.
    int result = -1;
    // The leading empty parameter is dropped rather than read as a default, so the line sees five
    // values, one too few; the point before it is written and the one after is not, because the
    // import stops at the failure.
    model = Import(MakeIges({{116, "1.,1.,1."}, {110, ",2.,3.,4.,5.,6."}, {116, "2.,2.,2."}}), &result);
    EXPECT_EQ(0, result);
    EXPECT_FALSE(KorIGES::GetError().IsEmpty());
    EXPECT_EQ(1u, model.objects.size()) << "the entries before the failure are written";
}

TEST_F(KorIGESTest, HollerithTextWithACommaFallsApart)
{
    KorIGESProbe probe;
    // One P line padded to 80 columns; the 12H count would take in the comma, but the reader cuts
    // at every comma.
    std::wstring line = L"212,1,12HPART 1, REV;";
    line.resize(80, L' ');
    std::vector<wchar_t> lines(line.begin(), line.end());
    lines.push_back(0);
    // m_pdLines holds the P lines as one 0-terminated wide string of 80-column lines;
    // m_pdLineCount is their number.
    probe.m_pdLines = lines.data();
    probe.m_pdLineCount = 1;
    CStringArray tokens;
    ASSERT_EQ(1, probe.ReadParameters(1, tokens));
    ASSERT_EQ(4, tokens.GetSize());
    EXPECT_EQ(L"12HPART 1", std::wstring(tokens[2].GetString()));
    EXPECT_EQ(L" REV", std::wstring(tokens[3].GetString()));
    EXPECT_EQ(0, probe.ReadParameters(2, tokens));
    EXPECT_EQ(L"IGES file has errors", std::wstring(KorIGES::GetError().GetString()));
    // Cleared before lines, declared after the probe and so destroyed first, goes away.
    probe.m_pdLines = nullptr;
}

TEST_F(KorIGESTest, MatrixTurnsAndMovesTheEntity)
{
    // DE 3 is the second entry, the 124 matrix.
    Entity line{110, "1.,0.,0.,2.,0.,0."};
    line.matrix = 3;
    // The matrix rows are (0,-1,0 | 10), (1,0,0 | 0) and (0,0,1 | 0): a quarter turn about z, then
    // 10 along x. (1,0,0) goes to (0,1,0) + (10,0,0) = (10,1,0), and (2,0,0) to (10,2,0).
    Model model = Import(MakeIges({line, {124, "0.,-1.,0.,10.,1.,0.,0.,0.,0.,0.,1.,0."}}));
    ASSERT_EQ(1u, model.objects.size()) << "the matrix itself is not written";
    ExpectPoint(ON_3dPoint(10, 1, 0), model.Get<ON_LineCurve>(0)->m_line.from);
    ExpectPoint(ON_3dPoint(10, 2, 0), model.Get<ON_LineCurve>(0)->m_line.to);
}

TEST_F(KorIGESTest, ArcsAndConics)
{
    // Conic coefficients A to F, then z, start and end: x² + 4y² − 4 = 0 is the ellipse x²/4 + y²
    // = 1, which starts and ends at (2,0), so it is closed, with the box ±2 by ±1.
    Entity ellipse{104, "1.,0.,4.,0.,0.,-4.,0.,2.,0.,2.,0."};
    ellipse.form = 1;
    // y² − x = 0, the parabola x = y², from (0,0) to (1,1).
    Entity parabola{104, "0.,0.,1.,-1.,0.,0.,0.,0.,-1.,1.,1."};
    // x² − y² − 1 = 0, a hyperbola.
    Entity hyperbola{104, "1.,0.,-1.,0.,0.,-1.,0.,1.,-1.,1.,1."};
    // With F = 0 the equation x² − y² = 0 is the pair of lines y = ±x, not a conic curve; the
    // entry is left out, so six entries give five objects.
    Entity noHyperbola{104, "1.,0.,-1.,0.,0.,0.,0.,1.,-1.,1.,1."};
    noHyperbola.form = 2;
    // Arc parameters are z, centre, start and end; the first runs from (1,0) to (0,1) at z = 2, a
    // quarter turn counterclockwise, and the second starts and ends at (1,0), a full circle.
    Model model = Import(MakeIges({{100, "2.,0.,0.,1.,0.,0.,1."},
                                   {100, "2.,0.,0.,1.,0.,1.,0."},
                                   ellipse,
                                   parabola,
                                   hyperbola,
                                   noHyperbola}));
    ASSERT_EQ(5u, model.objects.size());
    const ON_ArcCurve* quarter = model.Get<ON_ArcCurve>(0);
    ASSERT_TRUE(quarter);
    ExpectPoint(ON_3dPoint(1, 0, 2), quarter->PointAtStart());
    ExpectPoint(ON_3dPoint(0, 1, 2), quarter->PointAtEnd());
    ExpectPoint(ON_3dPoint(std::sqrt(0.5), std::sqrt(0.5), 2), quarter->PointAt(quarter->Domain().Mid()));
    const ON_ArcCurve* full = model.Get<ON_ArcCurve>(1);
    ASSERT_TRUE(full);
    EXPECT_TRUE(full->IsClosed());
    ExpectPoint(ON_3dPoint(1, 0, 2), full->PointAtStart());

    const ON_NurbsCurve* e = model.Get<ON_NurbsCurve>(2);
    ASSERT_TRUE(e);
    EXPECT_TRUE(e->IsClosed());
    ON_BoundingBox box = e->BoundingBox();
    ExpectPoint(ON_3dPoint(-2, -1, 0), box.m_min, 1e-6);
    ExpectPoint(ON_3dPoint(2, 1, 0), box.m_max, 1e-6);

    const ON_PolylineCurve* p = model.Get<ON_PolylineCurve>(3);
    ASSERT_TRUE(p);
    // The parabola becomes a polyline of 21 points, each on x = y².
    ASSERT_EQ(21, p->PointCount());
    for (int i = 0; i < 21; ++i)
        EXPECT_NEAR(p->m_pline[i].y * p->m_pline[i].y, p->m_pline[i].x, 1e-9);
    ExpectPoint(ON_3dPoint(1, 1, 0), p->PointAtEnd());

    const ON_PolylineCurve* h = model.Get<ON_PolylineCurve>(4);
    ASSERT_TRUE(h);
    ASSERT_EQ(21, h->PointCount());
    // The first 20 points of the hyperbola are checked against x = √(1 + y²).
    for (int i = 0; i < 20; ++i)
        EXPECT_NEAR(std::sqrt(1 + h->m_pline[i].y * h->m_pline[i].y), h->m_pline[i].x, 1e-9);
}

TEST_F(KorIGESTest, CopiousDataByForm)
{
    struct Case
    {
        int form;
        std::vector<const char*> classes;
    };
    // Forms 12 and 63 give a polyline and form 1 a point for each pair; form 20 takes points in
    // pairs as lines, so of five points two lines are made and one point is left over; form 40
    // gives one point and two lines.
    const std::vector<Case> cases = {{12, {"ON_PolylineCurve"}},
                                     {63, {"ON_PolylineCurve"}},
                                     {1, {"ON_Point", "ON_Point", "ON_Point", "ON_Point", "ON_Point"}},
                                     {40, {"ON_Point", "ON_LineCurve", "ON_LineCurve"}},
                                     {20, {"ON_LineCurve", "ON_LineCurve"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        // Interpretation flag 1: x,y pairs with a common z; five points (0,0) to (4,0) at z = 7.
        Entity data{106, "1,5,7.,0.,0.,1.,0.,2.,0.,3.,0.,4.,0."};
        data.form = c.form;
        Model model = Import(MakeIges({data}));
        ASSERT_EQ(c.classes.size(), model.objects.size());
        for (size_t i = 0; i < c.classes.size(); ++i)
            EXPECT_STREQ(c.classes[i], model.objects[i]->ClassId()->ClassName());
        if (c.form == 20) {
            // The second pair, points 3 and 4, at the common z of 7.
            ExpectPoint(ON_3dPoint(2, 0, 7), model.Get<ON_LineCurve>(1)->m_line.from);
            ExpectPoint(ON_3dPoint(3, 0, 7), model.Get<ON_LineCurve>(1)->m_line.to);
        }
        if (c.form == 12) {
            // All five points stay in the polyline.
            EXPECT_EQ(5, model.Get<ON_PolylineCurve>(0)->PointCount());
        }
    }
}

TEST_F(KorIGESTest, SplineAndBSplineCurvesAndSurfaces)
{
    // Two cubic segments along x, the second starting where the first ends.
    const std::string spline =
        "3,1,3,2,0.,1.,2.,0.,1.,0.,0.,0.,0.,0.,0.,0.,0.,0.,0.,1.,1.,0.,0.,0.,0.,0.,0.,0.,"
        "0.,0.,0.,2.,1.,0.,0.,0.,0.,0.,0.,0.,0.,0.,0.";
    // Degree 1 with four control points: the file's knots less the first and the last; the weight 5 is kept.
    const std::string curve =
        "3,1,1,0,0,0,0.,0.,1.,2.,3.,3.,1.,5.,1.,1.,0.,0.,0.,1.,0.,0.,1.,1.,0.,0.,1.,0.,0.,3.,"
        "0.,0.,1.";
    // The spline is cubic in three dimensions with two segments and breakpoints 0, 1, 2; the first
    // x polynomial is t and the second 1 + t, so the curve runs from (0,0,0) to (2,0,0).
    Model model = Import(MakeIges({{112, spline}, {126, curve}, {128, kBilinearPatch}}));
    ASSERT_EQ(3u, model.objects.size());
    const ON_NurbsCurve* s = model.Get<ON_NurbsCurve>(0);
    ASSERT_TRUE(s);
    ExpectPoint(ON_3dPoint(0, 0, 0), s->PointAtStart(), 1e-9);
    ExpectPoint(ON_3dPoint(2, 0, 0), s->PointAtEnd(), 1e-9);

    // Upper index 3, degree 1: the file's six knots 0,0,1,2,3,3 become four in openNURBS, 0,1,2,3;
    // weights 1,5,1,1; points (0,0,0), (1,0,0), (1,1,0) and (0,1,0); range 0 to 3.
    const ON_NurbsCurve* b = model.Get<ON_NurbsCurve>(1);
    ASSERT_TRUE(b);
    // Order is degree + 1.
    EXPECT_EQ(2, b->Order());
    EXPECT_EQ(4, b->CVCount());
    EXPECT_TRUE(b->IsRational());
    EXPECT_EQ(5, b->Weight(1));
    ON_3dPoint cv;
    ASSERT_TRUE(b->GetCV(1, cv));
    // GetCV gives the point with its weight divided out, so the weight of 5 doesn't show here.
    EXPECT_EQ(ON_3dPoint(1, 0, 0), cv);
    ASSERT_EQ(4, b->KnotCount());
    const double knots[] = {0, 1, 2, 3};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(knots[i], b->Knot(i));
    ExpectPoint(ON_3dPoint(0, 1, 0), b->PointAtEnd());

    const ON_Mesh* mesh = model.Get<ON_Mesh>(2);
    ASSERT_TRUE(mesh);
    // The patch is meshed as 21 by 21 vertices, 441, making 20 × 20 = 400 quads.
    EXPECT_EQ(441, mesh->VertexCount());
    EXPECT_EQ(400, mesh->FaceCount());
}

TEST_F(KorIGESTest, RationalCurvesKeepTheirWeightsAndKnots)
{
    struct Case
    {
        const char* name;
        std::string weights;
        size_t written;
        bool rational;
        bool onCircle;
    };
    const std::vector<Case> cases = {
        {"rational", kHalfCircleWeights, 1, true, true},
        // Equal weights leave the curve as it is: a polynomial curve, not a circle.
        {"equal weights", "2.,2.,2.,2.,2.,", 1, false, false},
        {"zero weight", "1.,0.,1.,0.70710678118654757,1.,", 0, false, false},
        {"negative weight", "1.,-0.70710678118654757,1.,0.70710678118654757,1.,", 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Header 4,2: upper index 4 (five points), degree 2, and four property flags of 0; after
        // the points the range 0 to 2 ends the record, with no normal.
        Model model = Import(MakeIges({{126, std::string("4,2,0,0,0,0,") + kHalfCircleKnots + c.weights +
                                                 kHalfCirclePoints + "0.,2."}}));
        // A zero or negative weight writes nothing, yet the import still succeeds, since Import
        // expects result 1.
        ASSERT_EQ(c.written, model.objects.size());
        if (c.written == 0)
            continue;
        const ON_NurbsCurve* curve = model.Get<ON_NurbsCurve>(0);
        ASSERT_TRUE(curve);
        // Equal weights cancel in the rational form, so the curve is written as a polynomial one
        // and no longer follows the circle.
        EXPECT_EQ(c.rational, curve->IsRational());
        EXPECT_EQ(ON_Interval(0, 2), curve->Domain());
        ExpectPoint(ON_3dPoint(1, 0, 0), curve->PointAtStart());
        ExpectPoint(ON_3dPoint(-1, 0, 0), curve->PointAtEnd());
        const ON_3dPoint middle = curve->PointAt(1.5);
        // At t = 1.5, inside the second quarter arc, only the rational curve lies on the unit
        // circle.
        EXPECT_EQ(c.onCircle, std::abs(middle.DistanceTo(ON_3dPoint(0, 0, 0)) - 1) < 1e-9);
        // 41 samples over 0 to 2, in steps of 0.05.
        for (int i = 0; c.onCircle && i <= 40; ++i)
            EXPECT_NEAR(1, curve->PointAt(i / 20.0).DistanceTo(ON_3dPoint(0, 0, 0)), 1e-12) << i;
    }
}

// A curve runs over the parameter range V(0) to V(1) after its control points, within its knots.
TEST_F(KorIGESTest, RationalCurvesRunOverTheirParameterRange)
{
    struct Case
    {
        const char* name;
        const char* range;
        double start, end; // parameters of the whole curve
    };
    // The range is clamped to the knots 0 to 2, so 1 to 7 becomes 1 to 2; a backwards range, or
    // one that misses the knots entirely, keeps the whole curve.
    const std::vector<Case> cases = {
        {"the middle", "0.5,1.5", 0.5, 1.5},
        {"from the start", "0.,0.25", 0, 0.25},
        {"the whole range", "0.,2.", 0, 2},
        {"beyond the knots at both ends", "-1.,3.", 0, 2},
        {"beyond the knots at one end", "1.,7.", 1, 2},
        {"backwards", "1.5,0.5", 0, 2},
        {"missing the knots", "5.,6.", 0, 2},
    };
    const std::string whole =
        std::string("4,2,0,0,0,0,") + kHalfCircleKnots + kHalfCircleWeights + kHalfCirclePoints + "0.,2.";
    // The whole half circle; the cut curves must match its points at their ends.
    const Model reference = Import(MakeIges({{126, whole}}));
    const ON_NurbsCurve* circle = reference.Get<ON_NurbsCurve>(0);
    ASSERT_TRUE(circle);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Model model = Import(MakeIges({{126, std::string("4,2,0,0,0,0,") + kHalfCircleKnots +
                                                       kHalfCircleWeights + kHalfCirclePoints + c.range}}));
        const ON_NurbsCurve* curve = model.Get<ON_NurbsCurve>(0);
        ASSERT_TRUE(curve);
        EXPECT_EQ(ON_Interval(c.start, c.end), curve->Domain());
        ExpectPoint(circle->PointAt(c.start), curve->PointAtStart());
        ExpectPoint(circle->PointAt(c.end), curve->PointAtEnd());
        // The cut curves stay on the unit circle, so cutting keeps the weights.
        for (int i = 0; i <= 20; ++i)
            EXPECT_NEAR(1,
                        curve->PointAt(curve->Domain().ParameterAt(i / 20.0)).DistanceTo(ON_3dPoint(0, 0, 0)),
                        1e-12)
                << i;
    }

    // A boundary segment of 3 units cut from a line of 100.
    const Model segment =
        Import(MakeIges({{126, "1,1,0,0,0,0,0.,0.,100.,100.,1.,1.,0.,0.,0.,100.,0.,0.,10.,13."}}));
    // Upper index 1, degree 1: the line (0,0,0) to (100,0,0) over parameters 0 to 100, cut to 10
    // to 13, which at one unit per parameter gives (10,0,0) to (13,0,0).
    const ON_NurbsCurve* line = segment.Get<ON_NurbsCurve>(0);
    ASSERT_TRUE(line);
    ExpectPoint(ON_3dPoint(10, 0, 0), line->PointAtStart());
    ExpectPoint(ON_3dPoint(13, 0, 0), line->PointAtEnd());
}

// The half circle swept from z = 0 to z = 1: a half cylinder, as a mesh and as a brep.
TEST_F(KorIGESTest, RationalSurfacesKeepTheirWeightsAndKnots)
{
    // Upper indices 4 and 1, degrees 2 and 1; the half-circle knots in u and 0,0,1,1 in v; the
    // weights twice, once per row; the points at z = 0 and then the same at z = 1; ranges u 0 to 2
    // and v 0 to 1.
    const std::string surface = std::string("4,1,2,1,0,0,0,0,0,") + kHalfCircleKnots + "0.,0.,1.,1.," +
                                kHalfCircleWeights + kHalfCircleWeights + kHalfCirclePoints +
                                "1.,0.,1.,1.,1.,1.,0.,1.,1.,-1.,1.,1.,-1.,0.,1.,0.,2.,0.,1.";
    // Distance from the z axis, 1 everywhere on the half cylinder.
    const auto radius = [](const ON_3dPoint& p) { return std::hypot(p.x, p.y); };
    const Model meshes = Import(MakeIges({{128, surface}}));
    const ON_Mesh* mesh = meshes.Get<ON_Mesh>(0);
    ASSERT_TRUE(mesh);
    ASSERT_EQ(441, mesh->VertexCount());
    // Every mesh vertex lies on the cylinder within 1e-6.
    for (int i = 0; i < mesh->VertexCount(); ++i)
        ASSERT_NEAR(1, radius(ON_3dPoint(mesh->m_V[i])), 1e-6) << i;

    // surfacesAsMesh 0 writes the surface as a brep.
    const Model breps = Import(MakeIges({{128, surface}}), nullptr, 0);
    const ON_Brep* brep = breps.Get<ON_Brep>(0);
    ASSERT_TRUE(brep);
    ASSERT_EQ(1, brep->m_S.Count());
    // The brep keeps the file's u range, 0 to 2.
    EXPECT_EQ(ON_Interval(0, 2), brep->m_S[0]->Domain(0));
    // At v = 0.5, 41 samples along u lie on the cylinder to 1e-12.
    for (int i = 0; i <= 40; ++i)
        EXPECT_NEAR(1, radius(brep->m_S[0]->PointAt(i / 20.0, 0.5)), 1e-12) << i;
}

TEST_F(KorIGESTest, RuledSurfaceJoinsItsCurvesAndTabulatedCylinderItsDirectrix)
{
    // Both lines are dependent and come out only through the surfaces; 118 names curves DE 1 and 3
    // with direction flag 1, and 122 names directrix DE 1 with terminate point (0,0,5).
    Model model = Import(MakeIges({{110, "0.,0.,0.,1.,0.,0.", "00010000"},
                                   {110, "0.,1.,0.,1.,1.,0.", "00010000"},
                                   {118, "1,3,1,0"},
                                   {122, "1,0.,0.,5."}}));
    // Six objects; the checks pin down only numbers 2, 3 and 5.
    ASSERT_EQ(6u, model.objects.size());
    // With direction flag 1 the rulings cross: the first curve's start (0,0,0) joins the second's
    // end (1,1,0), and its end (1,0,0) joins the second's start (0,1,0).
    ExpectPoint(ON_3dPoint(0, 0, 0), model.Get<ON_LineCurve>(2)->m_line.from);
    ExpectPoint(ON_3dPoint(1, 1, 0), model.Get<ON_LineCurve>(2)->m_line.to);
    ExpectPoint(ON_3dPoint(1, 0, 0), model.Get<ON_LineCurve>(3)->m_line.from);
    ExpectPoint(ON_3dPoint(0, 1, 0), model.Get<ON_LineCurve>(3)->m_line.to);
    // From the directrix start (0,0,0) to the terminate point (0,0,5).
    ExpectPoint(ON_3dPoint(0, 0, 0), model.Get<ON_LineCurve>(5)->m_line.from);
    ExpectPoint(ON_3dPoint(0, 0, 5), model.Get<ON_LineCurve>(5)->m_line.to);
}

TEST_F(KorIGESTest, NotesAndLeaders)
{
    // 212 with two strings: the first has 5 characters, box width 1, height 2.5, font 1, no slant,
    // rotation or mirroring, start (1,2,3) and the text 5HA~B$C; the second's text is 2HXY.
    Model model =
        Import(MakeIges({{212, "2,5,1.,2.5,1,0.,0.,0,0,1.,2.,3.,5HA~B$C,2,1.,1.,1,0.,0.,0,0,0.,0.,0.,2HXY"},
                         {214, "2,0.5,0.2,4.,0.,0.,1.,1.,2.,1."}}));
    ASSERT_EQ(3u, model.objects.size());
    const ON_TextEntity2* text = model.Get<ON_TextEntity2>(0);
    ASSERT_TRUE(text);
    // Both '~' and '$' come back as the degree sign.
    EXPECT_EQ(std::wstring(L"A\u00B0B\u00B0C"), static_cast<const wchar_t*>(text->UserText()));
    ExpectPoint(ON_3dPoint(1, 2, 3), text->Plane().origin);
    EXPECT_EQ(2.5, text->Height());
    EXPECT_EQ(std::wstring(L"XY"), static_cast<const wchar_t*>(model.Get<ON_TextEntity2>(1)->UserText()));

    // 214: two segments, arrowhead 0.5 by 0.2, z = 4, head (0,0), then (1,1) and (2,1), giving
    // three points in the plane at z = 4.
    const ON_Leader2* leader = model.Get<ON_Leader2>(2);
    ASSERT_TRUE(leader);
    ASSERT_EQ(3, leader->PointCount());
    EXPECT_EQ(0.0, leader->Points()[0].x);
    EXPECT_EQ(2.0, leader->Points()[2].x);
    EXPECT_EQ(4.0, leader->Plane().origin.z);
}

TEST_F(KorIGESTest, SubfigureInstancesPlaceTheirMembers)
{
    // Dependent, so it is drawn only through the subfigure.
    const Entity member{110, "0.,0.,0.,1.,0.,0.", "00010000"};
    // 308: depth 0, name PART, one member at DE 1.
    const Entity definition{308, "0,4HPART,1,1"};
    // Rounded to six decimals, so cos(90°) in the circular array, about 6e-17, compares equal to
    // 0.
    auto starts = [](const Model& model) {
        std::vector<std::pair<double, double>> points;
        for (size_t i = 0; i < model.objects.size(); ++i) {
            const ON_LineCurve* line = model.Get<ON_LineCurve>(i);
            points.emplace_back(std::round(line->m_line.from.x * 1e6) / 1e6,
                                std::round(line->m_line.from.y * 1e6) / 1e6);
        }
        return points;
    };
    // 408: definition DE 3, moved by (10,0,0) and scaled by 2, so (0,0,0) goes to (10,0,0) and
    // (1,0,0) to (12,0,0).
    Model model = Import(MakeIges({member, definition, {408, "3,10.,0.,0.,2."}}));
    ASSERT_EQ(1u, model.objects.size());
    ExpectPoint(ON_3dPoint(10, 0, 0), model.Get<ON_LineCurve>(0)->m_line.from);
    ExpectPoint(ON_3dPoint(12, 0, 0), model.Get<ON_LineCurve>(0)->m_line.to);

    // 412: scale 1, lower left (0,0,0), 2 columns and 3 rows spaced 10 and 5, no rotation: six
    // copies.
    model = Import(MakeIges({member, definition, {412, "3,1.,0.,0.,0.,2,3,10.,5.,0.,0,0"}}));
    // Each column's three rows come before the next column.
    EXPECT_EQ((std::vector<std::pair<double, double>>{{0, 0}, {0, 5}, {0, 10}, {10, 0}, {10, 5}, {10, 10}}),
              starts(model));

    // 414: 4 copies about (0,0,0) at radius 5, starting at angle 0 and stepping by π/2.
    model = Import(MakeIges({member, definition, {414, "3,4,0.,0.,0.,5.,0.,1.5707963267948966,0,0"}}));
    EXPECT_EQ((std::vector<std::pair<double, double>>{{5, 0}, {0, 5}, {-5, 0}, {0, -5}}), starts(model));
}

// A member with a matrix of its own: the matrix places it in the subfigure,
// then the instance scales and moves the result.
TEST_F(KorIGESTest, SubfigureInstancesApplyTheirPlacementAfterTheMembersMatrix)
{
    Entity member{110, "0.,0.,0.,1.,0.,0.", "00010000"};
    member.matrix = 3; // a quarter turn about z, then 5 up
    // The member's matrix first, (0,0,0) to (0,0,5) and (1,0,0) to (0,1,5); then scale 2 and move
    // (10,0,0), giving (10,0,10) and (10,2,10).
    const Model model = Import(MakeIges({member,
                                         {124, "0.,-1.,0.,0.,1.,0.,0.,0.,0.,0.,1.,5."},
                                         {308, "0,4HPART,1,1"},
                                         {408, "5,10.,0.,0.,2."}}));
    ASSERT_EQ(1u, model.objects.size());
    ExpectPoint(ON_3dPoint(10, 0, 10), model.Get<ON_LineCurve>(0)->m_line.from);
    ExpectPoint(ON_3dPoint(10, 2, 10), model.Get<ON_LineCurve>(0)->m_line.to);
}

TEST_F(KorIGESTest, ReferencesOnlyEntitiesWriteWhatTheyReference)
{
    // A trimmed surface over a B-spline surface with a boundary curve; a composite curve of no members.
    Model model = Import(MakeIges({{110, "0.,0.,0.,1.,0.,0.", "00010000"},
                                   {102, "1,1", "00010000"},
                                   {144, "0,1,0,3"},
                                   {102, "0"},
                                   {216, "0,0,0,1,0"}}));
    // The line at DE 1 is dependent, so it shows only through entries that reference it; two line
    // objects and nothing else come out.
    ASSERT_EQ(2u, model.objects.size());
    EXPECT_TRUE(model.Get<ON_LineCurve>(0));
    EXPECT_TRUE(model.Get<ON_LineCurve>(1));
}

// A bilinear B-spline surface over the unit square, as trimmed and bounded surfaces refer to it.
const Entity kUnitSurface = {
    128,
    "1,1,1,1,0,0,1,0,0,0.,0.,1.,1.,0.,0.,1.,1.,1.,1.,1.,1.,0.,0.,0.,1.,0.,0.,0.,1.,0.,1.,"
    "1.,0.,0.,1.,0.,1.",
    "00010000"};

// Length of each line object, or -1 for any other object, so a mesh or brep shows up in the
// comparison.
std::vector<double> Lengths(const Model& model)
{
    std::vector<double> lengths;
    for (size_t i = 0; i < model.objects.size(); ++i) {
        const ON_LineCurve* line = model.Get<ON_LineCurve>(i);
        lengths.push_back(line ? line->m_line.Length() : -1.0);
    }
    return lengths;
}

TEST_F(KorIGESTest, TrimmedSurfacesComeOutAsTheirModelSpaceBoundaries)
{
    // Laid out as CAD programs write it: the curve on the surface and its parameter-space curve carry the
    // entity use flag 05 (parametric), the surface and the model-space curves are physically dependent.
    const std::vector<Entity> entities = {
        kUnitSurface,
        {110, "0.,0.,0.,1.,0.,0.", "00010500"}, // parameter space
        {110, "0.,0.,0.,2.,0.,0.", "00010000"},
        {110, "2.,0.,0.,2.,3.,0.", "00010000"},
        {102, "2,5,7", "00010000"},
        {142, "1,1,3,9,2", "00010500"},
        {144, "1,1,0,11"},
        {142, "1,1,3,9,2", "00000500"}, // at top level a parametric entry stays skipped
    };
    int result = -1;
    const Model model = Import(MakeIges(entities), &result);
    EXPECT_EQ(1, result);
    // 142 at DE 11 names surface DE 1, parameter curve DE 3 and model curve DE 9, and 144 takes DE
    // 11 as its outer boundary. Only the model-space lines, 2 and 3 long, are written: not the
    // dependent surface, and not the parametric line.
    EXPECT_EQ((std::vector<double>{2, 3}), Lengths(model));
}

// A face bounded by its surface's own boundary (P2 = 0) shows as its surface: written once, as a mesh or
// a brep, whether the surface is read at top level or only through the face.
TEST_F(KorIGESTest, TrimmedSurfacesOnTheirSurfaceBoundaryWriteTheSurface)
{
    Entity independent = kUnitSurface;
    // A top-level status, so the surface is read on its own as well as through the face.
    independent.status = "00000000";
    struct Case
    {
        const char* name;
        std::vector<Entity> entities;
        size_t written;
    };
    // 144 "1,0,0,0": surface DE 1, the surface's own outer boundary, no holes. The third case has
    // one hole, the curve on surface at DE 5, whose model curve is the line at DE 3.
    const std::vector<Case> cases = {
        {"dependent surface", {kUnitSurface, {144, "1,0,0,0"}}, 1},
        {"independent surface", {independent, {144, "1,0,0,0"}}, 1},
        {"dependent surface with a hole",
         {kUnitSurface,
          {110, "0.,0.,0.,2.,0.,0.", "00010000"},
          {142, "1,1,0,3,2", "00010500"},
          {144, "1,0,1,0,5"}},
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case once as a mesh and once as a brep.
        for (int asMesh : {1, 0}) {
            int result = -1;
            const Model model = Import(MakeIges(c.entities), &result, asMesh);
            EXPECT_EQ(1, result);
            // The surface is written once, even when it is both at top level and named by the
            // face.
            ASSERT_EQ(c.written, model.objects.size()) << asMesh;
            if (asMesh) {
                // 441 vertices: the 21 by 21 mesh of the whole surface.
                EXPECT_EQ(441, model.Get<ON_Mesh>(0) ? model.Get<ON_Mesh>(0)->VertexCount() : 0);
            } else {
                EXPECT_TRUE(model.Get<ON_Brep>(0));
            }
            // The hole's model curve, 2 long, follows the surface.
            if (c.written == 2) {
                const ON_LineCurve* hole = model.Get<ON_LineCurve>(1);
                EXPECT_EQ(2, hole ? hole->m_line.Length() : 0);
            }
        }
    }
}

TEST_F(KorIGESTest, BoundariesAreRecordsOfCurveSenseAndParameterCurves)
{
    struct Case
    {
        const char* name;
        std::string boundary; // entity 5 (DE 9), over the lines of DE 5 and 7 and the parameter curve DE 3
        int result;
        std::vector<double> lengths;
    };
    // 141 records: type, preference, surface DE 1 and curve count, then per curve its DE, sense,
    // number of parameter curves and their DEs. The first case names DE 5 with DE 3, and DE 7 with
    // none; the fourth stops before DE 7's count; the fifth claims 9 parameter curves but lists
    // one.
    const std::vector<Case> cases = {
        {"two curves, one with a parameter curve", "1,1,1,2,5,1,1,3,7,2,0", 1, {2, 3}},
        {"one curve with two parameter curves", "1,1,1,1,7,1,2,3,3", 1, {3}},
        {"no curves", "1,1,1,0", 1, {}},
        {"record ends inside a curve", "1,1,1,2,5,1,1,3,7,2", 0, {}},
        {"count beyond the record", "1,1,1,1,5,1,9,3", 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int result = -1;
        // 143 at DE 11: type 1, surface DE 1, one boundary at DE 9.
        const Model model = Import(MakeIges({kUnitSurface,
                                             {110, "0.,0.,0.,1.,0.,0.", "00010500"},
                                             {110, "0.,0.,0.,2.,0.,0.", "00010000"},
                                             {110, "2.,0.,0.,2.,3.,0.", "00010000"},
                                             {141, c.boundary, "00010000"},
                                             {143, "1,1,1,9"}}),
                                   &result);
        EXPECT_EQ(c.result, result);
        if (c.result == 0) {
            EXPECT_EQ(L"IGES parameter record holds fewer values than its entity needs",
                      std::wstring(KorIGES::GetError().GetString()));
        }
        // The failed records write nothing, and "no curves" writes nothing either.
        EXPECT_EQ(c.lengths, Lengths(model));
    }
}

TEST_F(KorIGESTest, ParametersShownInABoxAndSplineSurfacesReadAsNothing)
{
    QueuedFrontEnd frontEnd;
    const FrontEndScope frontEndScope(frontEnd);
    KorIGESProbe probe;
    CStringArray tokens;
    tokens.Add(L"110");
    tokens.Add(L"1.5");
    // ShowParameters puts the tokens in one message box, each on its own line after "Parameters
    // :".
    probe.ShowParameters(tokens);
    // Returns 1 and shows no box, as the count of one box shows.
    EXPECT_EQ(1, probe.ReadParametricSplineSurface(1, IgesPlacement()));
    const auto boxes = frontEnd.Record(ShownItem::Kind::MessageBox);
    ASSERT_EQ(1u, boxes.size());
    EXPECT_EQ(CString(L"Parameters :\n110\n1.5\n"), boxes[0].text);
}

TEST_F(KorIGESTest, BrokenFilesFailWithAnErrorInsteadOfCrashing)
{
    // Composite curves each naming the next, deeper than references are followed.
    std::vector<Entity> chain;
    // Entry i names entry i + 1 at DE 2i + 3; the last, at DE 141, is a point.
    for (int i = 0; i < 70; ++i)
        chain.push_back({102, "1," + std::to_string(2 * i + 3), "00010000"});
    // Only the first is at top level, so the chain is followed from one end.
    chain.front().status = "00000000";
    chain.push_back({116, "0.,0.,0.", "00010000"});

    struct Case
    {
        const char* name;
        std::vector<Entity> entities;
        int result;
        size_t written;
    };
    // A composite naming itself fails after the point before it is written; a subfigure whose
    // member is its own instance fails; a million by a million array and a copious count of 10^12
    // are refused. A negative count is no error: its entry adds nothing and the point after it is
    // written. A negative B-spline upper index fails.
    const std::vector<Case> cases = {
        {"composite curve naming itself", {{116, "0.,0.,0."}, {102, "1,3"}}, 0, 1},
        {"subfigure holding its own instance", {{308, "0,1HA,1,3"}, {408, "1,0.,0.,0.,1."}}, 0, 0},
        {"references nested too deep", chain, 0, 0},
        {"array of a million by a million placements",
         {{308, "0,1HA,0"}, {412, "1,1.,0.,0.,0.,1E6,1E6,1.,1.,0.,0,0"}},
         0,
         0},
        {"huge copious data count", {{106, "1,1000000000000,0.,1.,1."}}, 0, 0},
        {"negative copious data count", {{106, "1,-1000000000000,0.,1.,1."}, {116, "0.,0.,0."}}, 1, 1},
        {"negative B-spline record length", {{126, "-5,-7,1,0,0,0,0.,1."}}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int result = -1;
        Model model = Import(MakeIges(c.entities), &result);
        EXPECT_EQ(c.result, result);
        // The error text is set exactly when the import fails.
        EXPECT_EQ(c.result == 0, !KorIGES::GetError().IsEmpty());
        EXPECT_EQ(c.written, model.objects.size());
    }

    // A parameter pointer beyond the P section.
    std::string text = MakeIges({{116, "0.,0.,0."}, {110, "1.,2."}});
    // The 16 characters are the type and parameter pointer fields of the line's first D line; 999
    // is past the last P line.
    text.replace(text.find("     110       2"), 16, "     110     999");
    int result = -1;
    Model model = Import(text, &result);
    EXPECT_EQ(0, result);
    EXPECT_EQ(L"IGES file has errors", std::wstring(KorIGES::GetError().GetString()));
    // The point before the broken entry is written.
    EXPECT_EQ(1u, model.objects.size());
}

TEST_F(KorIGESTest, FailedImportKeepsAnExistingFileWhole)
{
    // Two points, then a parameter pointer beyond the P section.
    std::string broken = MakeIges({{116, "0.,0.,0."}, {116, "1.,1.,1."}, {110, "1.,2."}});
    // The third entry's parameter pointer is moved past the P section in the same way.
    broken.replace(broken.find("     110       3"), 16, "     110     999");
    // A one-point file whose import creates the out.3dm to be kept.
    kortest::WriteFile(m_dir / "good.igs", MakeIges({{116, "5.,6.,7."}}));
    kortest::WriteFile(m_dir / "broken.igs", broken);
    KorIGES iges;
    ASSERT_EQ(1, iges.IGESTo3DM(CString((m_dir / "good.igs").c_str()), CString(Out().c_str()), 4));
    const std::string before = kortest::ReadFile(Out());

    EXPECT_EQ(0, iges.IGESTo3DM(CString((m_dir / "broken.igs").c_str()), CString(Out().c_str()), 4));
    EXPECT_EQ(L"IGES file has errors", std::wstring(KorIGES::GetError().GetString()));
    // The earlier output is unchanged, byte for byte.
    EXPECT_EQ(before, kortest::ReadFile(Out()));
    // Only good.igs, broken.igs and out.3dm: no partly written or temporary file is left.
    EXPECT_EQ(3u, std::distance(fs::directory_iterator(m_dir.path()), fs::directory_iterator()));
    // The write process was ended: the next writer may start one.
    ASSERT_EQ(1, Kor3DM::WriteStart());
    // Cancels the write process this test started, leaving none open.
    Kor3DM::WriteCancel();
}

TEST_F(KorIGESTest, BlankParameterLinesAndInvalidGeometryAreSkipped)
{
    // A zero-length line, then a point.
    std::string text = MakeIges({{110, "0.,0.,0.,0.,0.,0."}, {116, "1.,2.,3."}});
    // A blank P line where the point's record starts: the record goes on with the next line.
    text.insert(text.rfind('\n', text.find("116,")) + 1, Column73(std::string(64, ' ') + "       3", 'P', 2));
    // The blank line goes just before the P line that starts "116,"; the reader passes over it and
    // still finds the point's record.
    Model model = Import(text);
    ASSERT_EQ(1u, model.objects.size()) << "a zero-length line is passed over, not written to spoil the file";
    ExpectPoint(ON_3dPoint(1, 2, 3), model.Get<ON_Point>(0)->point);
}

TEST_F(KorIGESTest, OutputThatCannotBeWrittenIsAFailure)
{
    kortest::WriteFile(m_dir / "in.igs", MakeIges({{116, "1.,2.,3."}}));
    KorIGES iges;
    // A folder that doesn't exist: the import fails with the 3DM write message.
    EXPECT_EQ(0, iges.IGESTo3DM(CString((m_dir / "in.igs").c_str()), L"/nonexistent-folder/out.3dm", 4));
    EXPECT_EQ(L"Unable to write to 3DM file", std::wstring(KorIGES::GetError().GetString()));

    // While a write process is started, another import is refused and writes no file.
    ASSERT_EQ(1, Kor3DM::WriteStart());
    EXPECT_EQ(0, iges.IGESTo3DM(CString((m_dir / "in.igs").c_str()), CString(Out().c_str()), 4));
    EXPECT_FALSE(fs::exists(Out()));
    // Ends the process started above; its target folder doesn't exist, so no file is made.
    Kor3DM::WriteEnd(L"/nonexistent-folder/none.3dm", 4, nullptr);
}

// A curve cut to its parameter range and a face over its surface's own boundary: Open CASCADE finds the
// same box (in millimetres: a file without a unit is read in inches).
TEST_F(KorIGESTest, TrimmedCurvesAndFacesGiveTheBoxOpenCascadeFinds)
{
    KOR_REQUIRE_SHARED();
    // A line cut to 10..13, a half circle cut to 0.5..1.5, and the unit surface under a face on
    // its own boundary.
    const std::vector<std::vector<Entity>> files = {
        {{126, "1,1,0,0,0,0,0.,0.,100.,100.,1.,1.,0.,0.,0.,100.,0.,0.,10.,13."}},
        {{126, std::string("4,2,0,0,0,0,") + kHalfCircleKnots + kHalfCircleWeights + kHalfCirclePoints +
                   "0.5,1.5"}},
        {kUnitSurface, {144, "1,0,0,0"}},
    };
    for (const auto& entities : files) {
        SCOPED_TRACE(entities.back().parameters);
        const Model model = Import(MakeIges(entities));
        // A point box rather than the openNURBS box, which for the arc would reach out to the
        // control polygon.
        const nlohmann::json ours = PointBox(model);
        // The checker reads the same in.igs that Import wrote.
        const kortest::CommandResult theirs = kortest::RunChecker("check_iges.py", m_dir / "in.igs", {});
        ASSERT_EQ(0, theirs.exitCode) << theirs.err;
        const nlohmann::json box = nlohmann::json::parse(theirs.out)["bbox"];
        // Our box, in inches, scaled to millimetres at 25.4 per unit.
        for (int corner = 0; corner < 2; ++corner)
            for (int axis = 0; axis < 3; ++axis)
                EXPECT_NEAR(box[corner][axis].get<double>(), 25.4 * ours[corner][axis].get<double>(), 1e-3);
    }
}

// Every IGES file of the corpus: imported into a 3DM file that openNURBS reads, and where both readers
// model the same entities, in the box Open CASCADE finds (it gives millimetres: inch files are scaled).
// Files with arcs off their plane's axes are measured by points on their geometry (PointBox).
TEST_F(KorIGESTest, CorpusFilesGiveTheBoxOpenCascadeFinds)
{
    KOR_REQUIRE_SHARED();
    // Box compares our 3DM's box with the external reader's; BoxInInches scales ours by 25.4;
    // PointBox uses points on the geometry; Refused expects both readers to reject the file;
    // Unlike checks only that our output is valid.
    enum class Compare { Box, BoxInInches, PointBox, Refused, Unlike };
    struct Case
    {
        const char* name;
        Compare compare;
        const char* reason = "";
    };
    const char* const trimmedFace =
        "Open CASCADE bounds the face from its surface, not its model-space curves";
    const char* const solid = "solid B-rep entities (186, 502 to 514), not read";
    const std::vector<Case> cases = {
        {"igesio/first_line_without_80_cols.iges", Compare::Refused},
        {"igesio/up_to_line_7_of_DE_section.iges", Compare::Refused},
        {"igesio/sample_curves.igs", Compare::PointBox},
        {"occt/BIGES.igs", Compare::Box},
        {"occt/BUC50025.igs", Compare::Box},
        {"occt/CTS17806-38038.igs", Compare::Unlike, trimmedFace},
        {"occt/Disc.igs", Compare::Box},
        {"occt/OCC131-1.igs", Compare::Box},
        {"occt/OCC131-3.igs", Compare::Unlike, trimmedFace},
        {"occt/OCC131-6.igs", Compare::Unlike, trimmedFace},
        {"occt/OCC17026-1.igs", Compare::Box},
        {"occt/OCC26138_Torus.igs", Compare::Unlike, "its trimming curve lies in parameter space only"},
        {"occt/OCC8842_cone_CATIA.igs", Compare::PointBox},
        {"occt/OCC8842_cylinder_Ideas.igs", Compare::Unlike, solid},
        {"occt/PRO19800.igs", Compare::Unlike, trimmedFace},
        {"occt/PRO20358-W10.igs", Compare::Unlike, trimmedFace},
        {"occt/PRO20358-W7.igs", Compare::Box},
        {"occt/PRO20359-L1.igs", Compare::Unlike, trimmedFace},
        {"occt/PRO20359-L10.igs", Compare::Box},
        {"occt/PRO20360-T5.igs", Compare::Unlike, "Open CASCADE transfers nothing"},
        {"occt/PRO20538-V15.igs", Compare::Box},
        {"occt/UKI60998.igs", Compare::Box},
        {"occt/bad_header.igs", Compare::Unlike, "no unit in its Global section, Open CASCADE takes inches"},
        {"occt/bug22566_test_Bad.igs", Compare::Box},
        {"occt/bug22869_Spring.igs", Compare::Unlike, solid},
        {"occt/bug25837_S.igs", Compare::Unlike, solid},
        {"occt/bug27069_points-with-comments.igs", Compare::Unlike,
         "Open CASCADE keeps one of its three points"},
        {"occt/occ22470.igs", Compare::Unlike, solid},
        {"pythonocc-core/example_45_faces.iges", Compare::Box},
        {"pythonocc-core/sample.igs", Compare::Box},
        {"pythonocc-core/sunglasses_lens.igs", Compare::BoxInInches},
        {"pythonocc-core/surf114.igs", Compare::Unlike, "parametric spline surfaces (114), not converted"},
    };
    const fs::path corpus = kortest::SharedDir() / "corpus" / "iges";
    size_t files = 0;
    // Counts the corpus files so that a file added without a case fails the test.
    for (const auto& entry : fs::recursive_directory_iterator(corpus))
        files += entry.is_regular_file() ? 1 : 0;
    EXPECT_EQ(files, cases.size()) << "a corpus file without its case";
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + c.reason);
        const fs::path file = corpus / c.name;
        int result = -1;
        // Imported as meshes, the default.
        const Model model = ImportFile(file, &result);
        const kortest::CommandResult theirs = kortest::RunChecker("check_iges.py", file, {});
        if (c.compare == Compare::Refused) {
            EXPECT_EQ(0, result);
            // The external reader must refuse the file too.
            EXPECT_NE(0, theirs.exitCode);
            continue;
        }
        ASSERT_EQ(1, result) << KorIGES::GetError().GetString();
        // --strict: the written 3DM must pass the checker's validity checks.
        const kortest::CommandResult ours = kortest::RunChecker("check_3dm.js", Out(), {"--strict"});
        ASSERT_EQ(0, ours.exitCode) << ours.err << ours.out;
        if (c.compare == Compare::Unlike)
            continue;
        ASSERT_EQ(0, theirs.exitCode) << theirs.err;
        // Either our box as the 3DM checker reports it, or, for PointBox files, sampled points,
        // both under "bbox".
        const nlohmann::json a = c.compare == Compare::PointBox ? nlohmann::json{{"bbox", PointBox(model)}}
                                                                : nlohmann::json::parse(ours.out);
        const nlohmann::json b = nlohmann::json::parse(theirs.out);
        const double unit = c.compare == Compare::BoxInInches ? 25.4 : 1.0;
        // Meshes of whole surfaces and trimmed faces differ a little: a ten-thousandth of the box.
        double diagonal = 0;
        // The external box's diagonal, built up axis by axis through hypot.
        for (int axis = 0; axis < 3; ++axis)
            diagonal =
                std::hypot(diagonal, b["bbox"][1][axis].get<double>() - b["bbox"][0][axis].get<double>());
        // Tolerance of 1e-3 plus a ten-thousandth of the diagonal: for a diagonal of 100 it is
        // 0.011.
        for (int corner = 0; corner < 2; ++corner)
            for (int axis = 0; axis < 3; ++axis)
                EXPECT_NEAR(b["bbox"][corner][axis].get<double>(),
                            unit * a["bbox"][corner][axis].get<double>(), 1e-3 + 1e-4 * diagonal);
    }
}

// Without meshes, every B-spline surface is written as a brep of one face over the whole surface. rhino3dm
// (through brep_peer.js of the openNURBS tests) reads valid breps of one face each, whose surfaces, sampled
// where the meshes have their vertices, span the meshes' boxes; a brep's own box is its surface's control
// point box and so holds the mesh.
TEST_F(KorIGESTest, SurfacesAsBrepsHoldOneFaceOverTheSurfaceOfTheirMesh)
{
    // surfacesAsMesh 0: the bilinear patch as a brep.
    const Model model = Import(MakeIges({{128, kBilinearPatch}}), nullptr, 0);
    const ON_Brep* brep = model.Get<ON_Brep>(0);
    ASSERT_NE(nullptr, brep);
    EXPECT_TRUE(brep->IsValid());
    // Four corner vertices; the third is (1,1,1), the raised corner.
    ASSERT_EQ(4, brep->m_V.Count());
    EXPECT_EQ(ON_3dPoint(1, 1, 1), brep->m_V[2].point);
    // Every corner has z = 0 except (1,1,1), so the surface is z = u·v and its middle is
    // (0.5,0.5,0.25).
    EXPECT_EQ(ON_3dPoint(0.5, 0.5, 0.25), brep->m_S[0]->PointAt(0.5, 0.5));

    KOR_REQUIRE_SHARED();
    // Reads whatever Out() holds at the call; a failed script gives an empty array, so the size
    // comparison below fails instead of parsing its error output.
    const auto objects = [&] {
        const kortest::CommandResult r = kortest::RunRhino3dmScript("tests/opennurbs/brep_peer.js", Out());
        EXPECT_EQ(0, r.exitCode) << r.err;
        return r.exitCode == 0 ? nlohmann::json::parse(r.out)["objects"] : nlohmann::json::array();
    };
    for (const char* name : {"occt/BUC50025.igs", "occt/OCC17026-1.igs"}) {
        SCOPED_TRACE(name);
        const fs::path file = kortest::SharedDir() / "corpus" / "iges" / name;
        // Both imports write the same Out(), so each is read before the next overwrites it.
        ImportFile(file);
        const nlohmann::json meshes = objects();
        ImportFile(file, nullptr, 0);
        const nlohmann::json breps = objects();
        const kortest::CommandResult checked = kortest::RunChecker("check_3dm.js", Out(), {"--strict"});
        EXPECT_EQ(0, checked.exitCode) << checked.err << checked.out;
        // Same number and order of objects, so index i pairs a mesh with the brep of the same
        // surface.
        ASSERT_EQ(meshes.size(), breps.size());
        int surfaces = 0;
        for (size_t i = 0; i < breps.size(); ++i) {
            // Objects other than breps, such as curves, are not compared.
            if (breps[i]["kind"] != "brep")
                continue;
            ++surfaces;
            SCOPED_TRACE(i);
            EXPECT_EQ(1, breps[i]["faces"]);
            EXPECT_TRUE(breps[i]["valid"].get<bool>()) << breps[i]["log"];
            for (int axis = 0; axis < 3; ++axis) {
                const double low = meshes[i]["bbox"][0][axis], high = meshes[i]["bbox"][1][axis];
                // Scaled with the size of the coordinates: 1e-6 × (1 + |low| + |high|).
                const double tolerance = 1e-6 * (1.0 + std::fabs(low) + std::fabs(high));
                // The surface sampled where the mesh has its vertices must reach the mesh's box on
                // each side.
                EXPECT_NEAR(low, breps[i]["grid_bbox"][0][axis].get<double>(), tolerance) << axis;
                EXPECT_NEAR(high, breps[i]["grid_bbox"][1][axis].get<double>(), tolerance) << axis;
                // The brep's own box, from its control points, may only be larger.
                EXPECT_LE(breps[i]["bbox"][0][axis].get<double>(), low + tolerance) << axis;
                EXPECT_GE(breps[i]["bbox"][1][axis].get<double>(), high - tolerance) << axis;
            }
        }
        // The checker's face count must equal the breps counted; if the check failed, a null JSON
        // is compared and fails.
        EXPECT_EQ(checked.exitCode == 0 ? nlohmann::json::parse(checked.out)["brep_faces"] : nlohmann::json(),
                  surfaces);
        // Each file holds at least one surface, so the loop has checked something.
        EXPECT_GT(surfaces, 0);
    }
}
