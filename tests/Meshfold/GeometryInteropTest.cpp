// Drawings of curves, 2D solids, blocks, multilines and hatches written by an
// independent DXF program (ezdxf) are read by the host and converted by the
// plug-in; every converted object must agree with what ezdxf itself computes
// for the same entity, and the objects written as 3DM must open in an
// independent 3DM reader with the same classes and counts.
#include <cmath>
#include <filesystem>
#include <map>
#include <numbers>
#include <nlohmann/json.hpp>
#include <string>

#include "EzdxfDrawing.h"
#include "HostTest.h"
#include "Kor3DM.h"
#include "KorAcadGeometry.h"
#include "TestSupport.h"

namespace {

using nlohmann::json;

// Points are compared within 1e-9 of the drawing's size (about 150 units).
constexpr double kTolerance = 150 * 1e-9;

class GeometryInteropTest : public HostTest, public ::testing::WithParamInterface<const char*>
{
};

ON_3dPoint Point(const json& p)
{
    return ON_3dPoint(p[0].get<double>(), p[1].get<double>(), p[2].get<double>());
}

ON_3dPoint Point(const AcGePoint3d& p)
{
    return ON_3dPoint(p.x, p.y, p.z);
}

// Fails when the distance exceeds kTolerance and prints the label and both points; each argument
// appears several times in the expansion, so it may be evaluated more than once and should give
// the same point each time.
#define EXPECT_AT(actual, expected, where)                                                                   \
    EXPECT_LE((actual).DistanceTo(expected), kTolerance)                                                     \
        << (where) << ": (" << (actual).x << " " << (actual).y << " " << (actual).z << ") vs ("              \
        << (expected).x << " " << (expected).y << " " << (expected).z << ")"

// Deletes the pieces of an explosion.
struct Pieces
{
    // Raw pointers that explode hands back; this struct owns them from then on.
    AcDbVoidPtrArray items;
    // Runs even when an ASSERT returns early, so a failed check midway does not leak the pieces;
    // each one is cast to AcDbEntity so its own destructor runs instead of a delete through void*.
    ~Pieces()
    {
        for (void* p : items)
            delete static_cast<AcDbEntity*>(p);
    }
};

// The line and arc segments that ezdxf computes for a lightweight polyline.
void CheckSegments(const ON_PolyCurve& curve, const json& expected, const std::string& where)
{
    // Counts must match before expected[i] is indexed; the ASSERT leaves the function rather than
    // reading past the end of ezdxf's list.
    ASSERT_EQ(curve.Count(), static_cast<int>(expected.size())) << where;
    for (int i = 0; i < curve.Count(); ++i) {
        const ON_Curve* s = curve.SegmentCurve(i);
        const json& x = expected[i];
        // A segment counts as an arc only if ON_ArcCurve::Cast succeeds; any other segment must be
        // reported by ezdxf as something other than "ARC".
        EXPECT_EQ(ON_ArcCurve::Cast(s) != nullptr, x["type"] == "ARC") << where << " segment " << i;
        EXPECT_AT(s->PointAtStart(), Point(x["start"]), where);
        EXPECT_AT(s->PointAtEnd(), Point(x["end"]), where);
        if (x["type"] == "ARC") {
            // Two arcs with the same ends but opposite bulge would pass the end checks; the point
            // at the middle of the domain decides which side the arc lies on.
            EXPECT_AT(s->PointAt(s->Domain().Mid()), Point(x["mid"]), where);
        }
    }
}

// Chooses the converter by class: lightweight polyline, then 2D polyline, and otherwise the 3D
// polyline converter.
void CheckPolyline(const json& e, AcDbEntity* entity, const std::string& where)
{
    ON_PolylineCurve curve;
    if (auto* lw = AcDbPolyline::cast(entity))
        ASSERT_EQ(KorAcadGeometry::AcadPolylineToPolylineCurve(lw, curve), 1);
    else if (auto* flat = AcDb2dPolyline::cast(entity))
        ASSERT_EQ(KorAcadGeometry::Polyline2dToPolylineCurve(flat, curve), 1);
    else
        ASSERT_EQ(KorAcadGeometry::Polyline3dToPolylineCurve(AcDb3dPolyline::cast(entity), curve), 1);
    const json& points = e["points"];
    const bool closed = e["closed"];
    // A closed polyline repeats its first vertex at the end: with 4 points and closed set, 5
    // vertices are expected, and i % size maps vertex 4 back to points[0].
    ASSERT_EQ(curve.m_pline.Count(), static_cast<int>(points.size()) + (closed ? 1 : 0)) << where;
    for (int i = 0; i < curve.m_pline.Count(); ++i)
        EXPECT_AT(curve.m_pline[i], Point(points[i % points.size()]), where);

    // Only lightweight polylines are compared against ezdxf's segment list; 2D and 3D polylines
    // stop after the vertex check.
    const auto* lw = AcDbPolyline::cast(entity);
    if (!lw)
        return;
    ON_PolyCurve segments;
    // The same entity is converted again, this time to a polycurve, and compared segment by
    // segment.
    ASSERT_EQ(KorAcadGeometry::AcadPolylineToPolyCurve(const_cast<AcDbPolyline*>(lw), segments), 1);
    CheckSegments(segments, e["segments"], where);
}

// Degree, control point count and rationality must match ezdxf, and so must the point at each
// sample parameter, which assumes both sides parameterise the curve the same way.
void CheckSpline(const json& e, AcDbSpline* spline, const std::string& where)
{
    ON_NurbsCurve curve;
    ASSERT_EQ(KorAcadGeometry::SplineToNurbsCurve(spline, curve), 1);
    EXPECT_EQ(curve.Degree(), e["degree"].get<int>()) << where;
    EXPECT_EQ(curve.CVCount(), e["count"].get<int>()) << where;
    EXPECT_EQ(curve.IsRational(), e["rational"].get<bool>()) << where;
    // Each sample is [parameter, [x, y, z]].
    for (const json& sample : e["samples"])
        EXPECT_AT(curve.PointAt(sample[0].get<double>()), Point(sample[1]), where);
}

void CheckEllipse(const json& e, AcDbEllipse* ellipse, const std::string& where)
{
    // The host's ellipse is the one ezdxf evaluates ...
    const json& samples = e["samples"];
    // Sample i lies at startParam + sweep·i/10, so ezdxf's samples are expected at tenths of the
    // sweep; std::min keeps rounding at i = 10 from stepping past endParam.
    for (std::size_t i = 0; i < samples.size(); ++i) {
        AcGePoint3d p;
        const double t = ellipse->startParam() + (ellipse->endParam() - ellipse->startParam()) * i / 10.0;
        ASSERT_EQ(ellipse->getPointAtParam(std::min(t, ellipse->endParam()), p), Acad::eOk);
        EXPECT_AT(Point(p), Point(samples[i]), where);
    }
    // isClosed gives an Adesk boolean, hence the comparison with 0.
    EXPECT_EQ(ellipse->isClosed() != 0, e["closed"].get<bool>()) << where;
    // ... and the curve runs on it from ezdxf's start point to its end point.
    ON_NurbsCurve curve;
    ASSERT_EQ(KorAcadGeometry::EllipseToNurbsCurve(ellipse, curve), 1);
    EXPECT_AT(curve.PointAtStart(), Point(e["start"]), where);
    EXPECT_AT(curve.PointAtEnd(), Point(e["end"]), where);
    // Every point lies on the ellipse, and on an arc within the arc.
    const double a = ellipse->majorAxis().length(), b = ellipse->minorAxis().length();
    const double sweep = ellipse->endParam() - ellipse->startParam();
    // Nineteen interior points at i/20 of the domain; the two ends were already checked against
    // ezdxf.
    for (int i = 1; i < 20; ++i) {
        const ON_3dPoint q = curve.PointAt(curve.Domain().ParameterAt(i / 20.0));
        const AcGeVector3d d = AcGePoint3d(q.x, q.y, q.z) - ellipse->center();
        // Dividing by a² and b² turns the projections into cos and sin of the ellipse angle: the
        // point centre + majorAxis gives u = 1, v = 0, so u² + v² = 1.
        const double u = d.dotProduct(ellipse->majorAxis()) / (a * a),
                     v = d.dotProduct(ellipse->minorAxis()) / (b * b);
        EXPECT_NEAR(u * u + v * v, 1.0, 1e-12) << where;
        // The point must also lie in the ellipse's plane.
        EXPECT_NEAR(d.dotProduct(ellipse->normal()), 0.0, kTolerance) << where;
        const double turn = 2 * std::numbers::pi;
        // atan2(v, u) is the angle of the point; the double fmod brings its offset from the start
        // into [0, 2π). For example, start 3π/2 and angle −π/2 give −2π, then −0, then 2π, then 0,
        // so the point counts as lying at the start.
        const double past = std::fmod(std::fmod(std::atan2(v, u) - ellipse->startParam(), turn) + turn, turn);
        EXPECT_LE(past, sweep + 1e-9) << where << " at " << i << "/20";
    }
}

// Compares all 16 entries of the converted transform within 1e-12; expected is a nested 4×4 array
// indexed [row][column].
void ExpectMatrix(const AcGeMatrix3d& matrix, const json& expected, const std::string& where)
{
    const ON_Xform xform = KorAcadGeometry::Matrix3dToXform(matrix);
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_NEAR(xform.m_xform[r][c], expected[r][c].get<double>(), 1e-12) << where;
}

// The block transform, and the explosion's pieces in ezdxf's order: lines by
// their ends, circles by centre and radius, nested references by their
// composed transforms.
void CheckInsert(const json& e, AcDbBlockReference* insert, const std::string& where)
{
    ExpectMatrix(insert->blockTransform(), e["matrix"], where);
    Pieces pieces;
    // explode returns new entities, which Pieces deletes when the function ends.
    ASSERT_EQ(insert->explode(pieces.items), Acad::eOk) << where;
    const json& expected = e["pieces"];
    ASSERT_EQ(pieces.items.length(), static_cast<int>(expected.size())) << where;
    for (int i = 0; i < pieces.items.length(); ++i) {
        const auto* piece = static_cast<AcDbEntity*>(pieces.items[i]);
        const json& x = expected[i];
        if (const auto* line = AcDbLine::cast(piece)) {
            EXPECT_EQ(x["type"], "LINE") << where;
            EXPECT_AT(Point(line->startPoint()), Point(x["start"]), where);
            EXPECT_AT(Point(line->endPoint()), Point(x["end"]), where);
        } else if (const auto* circle = AcDbCircle::cast(piece)) {
            EXPECT_EQ(x["type"], "CIRCLE") << where;
            EXPECT_AT(Point(circle->center()), Point(x["center"]), where);
            EXPECT_NEAR(circle->radius(), x["radius"].get<double>(), kTolerance) << where;
        } else {
            const auto* nested = AcDbBlockReference::cast(piece);
            ASSERT_TRUE(nested) << where;
            EXPECT_EQ(x["type"], "INSERT") << where;
            ExpectMatrix(nested->blockTransform(), x["matrix"], where);
        }
    }
    // The conversion gets a list with a single definition carrying the block's name and a fixed
    // UUID; the instance must point at that UUID, showing that the reference was resolved through
    // the list passed in.
    ON_ClassArray<ON_InstanceDefinition> definitions;
    ON_InstanceDefinition definition;
    definition.SetName(CString(e["block"].get<std::string>().c_str()));
    definition.SetUuid(ON_UUID{1, 2, 3, {4, 5, 6, 7, 8, 9, 10, 11}});
    definitions.Append(definition);
    ON_InstanceRef instance;
    ASSERT_EQ(KorAcadGeometry::BlockReferenceToInstanceRef(insert, instance, definitions), 1) << where;
    EXPECT_EQ(instance.m_instance_definition_uuid, definition.Uuid());
}

// The explosion's pieces in ezdxf's order: lines by their ends, arcs by
// their ends.
void CheckMline(const json& e, AcDbMline* mline, const std::string& where)
{
    Pieces pieces;
    ASSERT_EQ(mline->explode(pieces.items), Acad::eOk) << where;
    const json& expected = e["pieces"];
    ASSERT_EQ(pieces.items.length(), static_cast<int>(expected.size())) << where;
    // Counts ezdxf's line pieces: only those are expected back from MlineToLineCurves. An
    // explosion of 4 lines and 2 arcs, for example, must give 4 curves.
    int lines = 0;
    for (int i = 0; i < pieces.items.length(); ++i) {
        auto* curve = AcDbCurve::cast(static_cast<AcDbEntity*>(pieces.items[i]));
        ASSERT_TRUE(curve);
        // The piece's class name must be AcDbLine for a "LINE" entry and AcDbArc otherwise.
        EXPECT_STREQ(curve->isA()->name(), expected[i]["type"] == "LINE" ? L"AcDbLine" : L"AcDbArc") << where;
        lines += expected[i]["type"] == "LINE";
        AcGePoint3d start, end;
        curve->getStartPoint(start);
        curve->getEndPoint(end);
        EXPECT_AT(Point(start), Point(expected[i]["start"]), where);
        EXPECT_AT(Point(end), Point(expected[i]["end"]), where);
    }
    ON_ClassArray<ON_LineCurve> curves;
    ASSERT_EQ(KorAcadGeometry::MlineToLineCurves(mline, curves), 1);
    EXPECT_EQ(curves.Count(), lines) << where;
}

// Every pattern line of ezdxf is a line curve with the same ends (in any order).
void CheckHatch(const json& e, AcDbHatch* hatch, const std::string& where)
{
    ON_ClassArray<ON_LineCurve> curves;
    ASSERT_EQ(KorAcadGeometry::HatchToLineCurves(hatch, curves), 1) << where;
    // Marks each converted line once it is matched, so duplicate lines in ezdxf's list need
    // duplicate curves.
    std::vector<bool> used(curves.Count(), false);
    int dashes = 0;
    for (const json& line : e["lines"]) {
        const ON_3dPoint a = Point(line[0]), b = Point(line[1]);
        if (a.DistanceTo(b) == 0.0)
            continue; // a dot: a point piece, not a line
        ++dashes;
        bool found = false;
        for (int i = 0; i < curves.Count() && !found; ++i) {
            const ON_3dPoint s = curves[i].PointAtStart(), t = curves[i].PointAtEnd();
            found = !used[i] && ((s.DistanceTo(a) <= kTolerance && t.DistanceTo(b) <= kTolerance) ||
                                 (s.DistanceTo(b) <= kTolerance && t.DistanceTo(a) <= kTolerance));
            if (found)
                used[i] = true;
        }
        EXPECT_TRUE(found) << where << ": no line from " << line[0] << " to " << line[1];
    }
    // dashes counts only ezdxf's non-zero-length lines, so equality also rules out extra converted
    // curves.
    EXPECT_EQ(curves.Count(), dashes) << where;
    // A solid-filled hatch has no pattern lines, so its explosion must at least yield some pieces.
    if (e["solid"]) {
        Pieces pieces;
        ASSERT_EQ(hatch->explode(pieces.items), Acad::eOk);
        EXPECT_GT(pieces.items.length(), 0) << where;
    }
}

// Dispatches on ezdxf's type name; types not listed get no per-type check, only the general
// conversion in the test.
void Check(const json& e, AcDbEntity* entity, const std::string& where)
{
    const std::string type = e["type"];
    if (type == "LWPOLYLINE" || type == "POLYLINE") {
        CheckPolyline(e, entity, where);
    } else if (type == "SPLINE") {
        CheckSpline(e, AcDbSpline::cast(entity), where);
    } else if (type == "ELLIPSE") {
        CheckEllipse(e, AcDbEllipse::cast(entity), where);
    } else if (type == "RAY" || type == "XLINE") {
        ON_LineCurve line;
        if (type == "RAY")
            ASSERT_EQ(KorAcadGeometry::RayToLineCurve(AcDbRay::cast(entity), line), 1);
        else
            ASSERT_EQ(KorAcadGeometry::XlineToLineCurve(AcDbXline::cast(entity), line), 1);
        const ON_3dPoint base = Point(e["base"]);
        const ON_3dVector d = Point(e["direction"]) - ON_3dPoint(0, 0, 0);
        // A ray converts to base → base + d, and an xline to base + d → base − d. With base
        // (0,0,0) and direction (1,0,0), the ray runs (0,0,0) → (1,0,0) and the xline runs (1,0,0)
        // → (−1,0,0).
        EXPECT_AT(line.PointAtStart(), type == "RAY" ? base : base + d, where);
        EXPECT_AT(line.PointAtEnd(), type == "RAY" ? base + d : base - d, where);
    } else if (type == "SOLID") {
        ON_Mesh mesh;
        // A 2D solid becomes one face: a triangle when ezdxf's outline has three corners,
        // otherwise a quad, with vertices compared in face order.
        ASSERT_EQ(KorAcadGeometry::Solid2dToMesh(AcDbSolid::cast(entity), mesh), 1);
        const json& outline = e["outline"];
        ASSERT_EQ(mesh.FaceCount(), 1);
        ASSERT_EQ(mesh.m_F[0].IsTriangle() ? 3 : 4, static_cast<int>(outline.size())) << where;
        for (std::size_t i = 0; i < outline.size(); ++i) {
            const ON_3fPoint& v = mesh.m_V[mesh.m_F[0].vi[i]];
            EXPECT_AT(ON_3dPoint(v.x, v.y, v.z), Point(outline[i]), where);
        }
    } else if (type == "INSERT") {
        CheckInsert(e, AcDbBlockReference::cast(entity), where);
    } else if (type == "MLINE") {
        CheckMline(e, AcDbMline::cast(entity), where);
    } else if (type == "HATCH") {
        CheckHatch(e, AcDbHatch::cast(entity), where);
    }
}

// A lightweight polyline by name: with an arc segment, the line and arc
// segments that ezdxf computes; without, the chain of its vertices.
void CheckLightweightPolyline(const json& e, const ON_Geometry* object, const std::string& where)
{
    // True as soon as any segment is an arc.
    bool arcs = false;
    for (const json& segment : e["segments"])
        arcs = arcs || segment["type"] == "ARC";
    if (!arcs) {
        EXPECT_TRUE(ON_PolylineCurve::Cast(object)) << where;
        return;
    }
    const ON_PolyCurve* curve = ON_PolyCurve::Cast(object);
    ASSERT_TRUE(curve) << where;
    CheckSegments(*curve, e["segments"], where);
}

// The type names the independent 3DM reader gives the objects.
std::string ReaderType(const ON_Geometry* g)
{
    // The checks run in a fixed order and fall back to "Annotation"; the names must match the keys
    // of the reader's objects_by_type so the tallies can be compared.
    if (ON_Curve::Cast(g))
        return "Curve";
    if (ON_Mesh::Cast(g))
        return "Mesh";
    if (ON_Point::Cast(g))
        return "Point";
    if (ON_Surface::Cast(g))
        return "Surface";
    if (ON_InstanceRef::Cast(g))
        return "InstanceReference";
    return "Annotation";
}

TEST_P(GeometryInteropTest, ConvertedObjectsAgreeWithWhatEzdxfComputes)
{
    if (!EzdxfDrawing::Available())
        GTEST_SKIP() << "python3-ezdxf is not installed";
    kortest::ScratchDir dir;
    EzdxfDrawing drawing;
    // Load's ASSERTs only return from Load, and ASSERT_NO_FATAL_FAILURE turns such a failure into
    // an end of the test.
    ASSERT_NO_FATAL_FAILURE(drawing.Load("make_geometry_drawing.py", dir / "geometry.dxf", GetParam()));
    const json& report = drawing.report;
    EXPECT_EQ(drawing.loaded.warnings, std::vector<std::string>{});
    // Every entity ezdxf reports must be found in model space by its handle.
    ASSERT_EQ(drawing.byHandle.size(), report["entities"].size());

    // Every entity converts; the objects go to a 3DM file with the definitions of the blocks.
    ASSERT_EQ(Kor3DM::WriteStart(), 1);
    // Definitions for the blocks Outer and Inner, each with a fresh UUID, are written before any
    // object and passed to every conversion so block references can be resolved.
    ON_ClassArray<ON_InstanceDefinition> definitions;
    for (const char* name : {"Outer", "Inner"}) {
        ON_InstanceDefinition definition;
        definition.SetName(CString(name));
        ON_UUID id;
        ON_CreateUuid(id);
        definition.SetUuid(id);
        Kor3DM::WriteInstanceDefinition(definition);
        definitions.Append(definition);
    }
    std::map<std::string, int> written;
    for (const json& e : report["entities"]) {
        const std::string where = std::string(GetParam()) + " " + e["type"].get<std::string>() + " " +
                                  e["handle"].get<std::string>();
        AcDbEntity* entity = nullptr;
        // Opened for read and closed right after conversion, before the next entity is opened.
        ASSERT_EQ(acdbOpenAcDbEntity(entity, drawing.Entity(e), AcDb::kForRead), Acad::eOk) << where;
        Check(e, entity, where);
        // 2D polylines are not among the classes converted by name.
        const int expected = AcDb2dPolyline::cast(entity) ? 0 : 1;
        ON_SimpleArray<ON_Geometry*> objects;
        // Returns 0 for 2D polylines and 1 for every other reported entity.
        EXPECT_EQ(KorAcadGeometry::EntityToGeometry(entity, objects, definitions), expected) << where;
        entity->close();
        if (e["type"] == "LWPOLYLINE" && objects.Count() == 1)
            CheckLightweightPolyline(e, objects[0], where);
        for (int i = 0; i < objects.Count(); ++i) {
            // Each object is written, tallied under its reader type name and then deleted, since
            // the test owns what the conversion returned.
            Kor3DM::WriteObject(objects[i], nullptr);
            ++written[ReaderType(objects[i])];
            delete objects[i];
        }
    }
    const std::filesystem::path model = dir / "geometry.3dm";
    // On failure the message carries Kor3DM's error text.
    ASSERT_EQ(Kor3DM::WriteEnd(CString(model.c_str()), 4, nullptr), 1) << Kor3DM::GetError().GetString();
    KOR_REQUIRE_SHARED();
    // Reads the file back with the independent 3DM reader in strict mode and prints a JSON
    // summary.
    const kortest::CommandResult checked = kortest::RunChecker("check_3dm.js", model, {"--strict"});
    ASSERT_EQ(checked.exitCode, 0) << checked.err << checked.out;
    const json summary = json::parse(checked.out);
    const auto read = summary["objects_by_type"].get<std::map<std::string, int>>();
    // Type-to-count maps must be equal, so a missing, extra or reclassified object fails the test.
    EXPECT_EQ(read, written) << checked.out;
}

// Runs the whole test once for each DXF version the script writes.
INSTANTIATE_TEST_SUITE_P(Versions, GeometryInteropTest, ::testing::Values("R2004", "R2013"));

} // namespace
