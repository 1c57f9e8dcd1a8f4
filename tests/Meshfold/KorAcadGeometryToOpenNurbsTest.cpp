// Drawing entities into openNURBS objects: single entities, explosions and
// the conversion by class name. Every test ends with nothing left open, and
// the sanitizer build finds any piece of an explosion that is not deleted.
#include <cmath>
#include <cstdio>
#include <memory>
#include <numbers>
#include <string>

#include "DxfText.h"
#include "HostTest.h"
#include "KorAcadGeometry.h"

namespace {

using KorAcadGeometryToOpenNurbsTest = HostTest;

constexpr double kPi = std::numbers::pi;

// Owns what EntityToGeometry hands out.
struct Objects
{
    // The destructor deletes every item, so whatever the conversions appended is freed even when
    // an ASSERT ends the test early.
    ON_SimpleArray<ON_Geometry*> items;
    ~Objects()
    {
        for (int i = 0; i < items.Count(); ++i)
            delete items[i];
    }
};

AcDbObjectId AddBlock(const wchar_t* name)
{
    // Opens the working drawing's block table for write and adds an empty block definition under
    // the given name. Both objects are closed before the id is returned, and a block reference
    // points at that id.
    AcDbBlockTable* blocks = nullptr;
    EXPECT_EQ(acdbHostApplicationServices()->workingDatabase()->getSymbolTable(blocks, AcDb::kForWrite),
              Acad::eOk);
    auto* record = new AcDbBlockTableRecord;
    record->setName(name);
    AcDbObjectId id;
    EXPECT_EQ(blocks->add(id, record), Acad::eOk);
    record->close();
    blocks->close();
    return id;
}

ON_InstanceDefinition Definition(const wchar_t* name, unsigned char tag)
{
    ON_InstanceDefinition d;
    d.SetName(name);
    // Starts from the nil id and sets only its last byte to tag, so a test can tell from Data4[7]
    // which definition was picked.
    ON_UUID id = ON_nil_uuid;
    id.Data4[7] = tag;
    d.SetUuid(id);
    return d;
}

TEST_F(KorAcadGeometryToOpenNurbsTest, LinesArcsAndSolidsOfTheEdgeCases)
{
    ON_LineCurve line;
    // The direction (0,0,5) is five units long, yet the expected segment below is one unit long.
    AcDbRay ray(AcGePoint3d(1, 2, 3), AcGeVector3d(0, 0, 5));
    ASSERT_EQ(KorAcadGeometry::RayToLineCurve(&ray, line), 1);
    // The ray gives (1,2,3) to (1,2,4): from its base point one unit along its direction.
    ExpectPoint(line.PointAtStart(), 1, 2, 3);
    ExpectPoint(line.PointAtEnd(), 1, 2, 4);
    AcDbXline xline(AcGePoint3d(1, 2, 3), AcGeVector3d(0, 0, 5));
    ASSERT_EQ(KorAcadGeometry::XlineToLineCurve(&xline, line), 1);
    // The xline gives the two-unit segment from base plus the unit direction, (1,2,4), to base
    // minus it, (1,2,2).
    ExpectPoint(line.PointAtStart(), 1, 2, 4);
    ExpectPoint(line.PointAtEnd(), 1, 2, 2);

    // A quarter arc through the first quadrant, and its full circle.
    AcDbArc arc(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, 2.0, 0.0, kPi / 2);
    ON_ArcCurve curve;
    // Radius 2 from angle 0 to pi/2: the arc starts at (2,0,0) and ends at (0,2,0), and its middle
    // at pi/4 is (2 cos pi/4, 2 sin pi/4) = (sqrt 2, sqrt 2).
    ASSERT_EQ(KorAcadGeometry::AcadArcToArcCurve(&arc, curve), 1);
    ExpectPoint(curve.PointAtStart(), 2, 0, 0);
    ExpectPoint(curve.PointAtEnd(), 0, 2, 0);
    ExpectPoint(curve.PointAt(curve.Domain().Mid()), std::sqrt(2.0), std::sqrt(2.0), 0);
    AcDbCircle circle(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, 2.0);
    ASSERT_EQ(KorAcadGeometry::AcadCircleToArcCurve(&circle, curve), 1);
    EXPECT_TRUE(curve.IsClosed());
    // The radius is compared with zero tolerance, so it must come through unchanged.
    EXPECT_NEAR(curve.m_arc.radius, 2.0, 0.0);

    // A 2D solid is the triangle p0 p1 p2, or the quad p0 p1 p3 p2.
    struct Case
    {
        AcGePoint3d p3;
        int corners;
        ON_3dPoint third;
    };
    // With p0 (0,0), p1 (1,0) and p2 (1,1): a p3 equal to p2 gives a triangle whose third corner
    // is (1,1,0). A p3 of (0,1) gives the quad p0 p1 p3 p2, whose third corner is (0,1,0).
    for (const Case& c : {Case{{1, 1, 0}, 3, {1, 1, 0}}, Case{{0, 1, 0}, 4, {1, 1, 0}}}) {
        AcDbSolid solid(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0), AcGePoint3d(1, 1, 0), c.p3);
        ON_Mesh mesh;
        ASSERT_EQ(KorAcadGeometry::Solid2dToMesh(&solid, mesh), 1);
        ASSERT_EQ(mesh.FaceCount(), 1);
        EXPECT_EQ(mesh.m_F[0].IsTriangle(), c.corners == 3);
        // The quad runs round the outline: its third corner is the stored fourth.
        const ON_3fPoint& v = mesh.m_V[mesh.m_F[0].vi[2]];
        ExpectPoint(ON_3dPoint(v.x, v.y, v.z), c.corners == 3 ? 1 : 0, 1, 0);
        ON_NurbsSurface surface;
        EXPECT_NE(KorAcadGeometry::Solid2dToNurbsSurface(&solid, surface), 0);
        // The surface's corner at the top of both domains lands on the same point as the mesh's
        // third corner.
        ExpectPoint(surface.PointAt(surface.Domain(0)[1], surface.Domain(1)[1]), c.corners == 3 ? 1 : 0, 1,
                    0);
    }
}

TEST_F(KorAcadGeometryToOpenNurbsTest, PolylinesGiveTheirVertices)
{
    AcDbPolyline lw;
    for (unsigned int i = 0; i < 4; ++i)
        lw.addVertexAt(i, AcGePoint2d(i & 1, i >> 1), i == 1 ? 1.0 : 0.0);
    ON_PolylineCurve polyline;
    ASSERT_EQ(KorAcadGeometry::AcadPolylineToPolylineCurve(&lw, polyline), 1);
    EXPECT_EQ(polyline.m_pline.Count(), 4); // bulges do not change the points
    // Closing adds a fifth point equal to the first.
    lw.setClosed(true);
    ASSERT_EQ(KorAcadGeometry::AcadPolylineToPolylineCurve(&lw, polyline), 1);
    ASSERT_EQ(polyline.m_pline.Count(), 5);
    EXPECT_EQ(polyline.m_pline[4], polyline.m_pline[0]);

    // The segment form: a line, a half circle counter-clockwise through (1, 1),
    // a line and the closing line.
    ON_PolyCurve segments;
    // The half circle has its centre at the chord's midpoint (0.5,0.5) and radius sqrt 0.5. Going
    // counter-clockwise from (1,0) at -45 degrees to (0,1) at 135 degrees, its middle at 45
    // degrees is (1,1).
    ASSERT_EQ(KorAcadGeometry::AcadPolylineToPolyCurve(&lw, segments), 1);
    ASSERT_EQ(segments.Count(), 4);
    const ON_Curve* half = segments.SegmentCurve(1);
    ASSERT_TRUE(ON_ArcCurve::Cast(half));
    ExpectPoint(half->PointAtStart(), 1, 0, 0);
    ExpectPoint(half->PointAtEnd(), 0, 1, 0);
    ExpectPoint(half->PointAt(half->Domain().Mid()), 1, 1, 0);

    auto* flat = new AcDb2dPolyline;
    // Elevation 5 with vertices at z 7, -3 and 0: the test expects every point to take z = 5, so
    // the vertices' own z is not used.
    flat->setElevation(5.0);
    for (const AcGePoint3d& p : {AcGePoint3d(0, 0, 7), AcGePoint3d(1, 0, -3), AcGePoint3d(1, 1, 0)})
        flat->appendVertex(new AcDb2dVertex(p));
    const AcDbObjectId id = arxtest::AddToModelSpace(flat);
    AcDb2dPolyline* opened = nullptr;
    ASSERT_EQ(acdbOpenObject(opened, id, AcDb::kForRead), Acad::eOk);
    ASSERT_EQ(KorAcadGeometry::Polyline2dToPolylineCurve(opened, polyline), 1);
    opened->close();
    ASSERT_EQ(polyline.m_pline.Count(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(polyline.m_pline[i].z, 5.0);

    // A vertex record held open for write by someone else cannot be read:
    // the conversion fails and leaves the output alone.
    ASSERT_EQ(acdbOpenObject(opened, id, AcDb::kForRead), Acad::eOk);
    std::unique_ptr<AcDbObjectIterator> it(opened->vertexIterator());
    AcDb2dVertex* held = nullptr;
    // The first vertex record is held open for write here, so the reader cannot open it.
    ASSERT_EQ(acdbOpenObject(held, it->objectId(), AcDb::kForWrite), Acad::eOk);
    EXPECT_EQ(KorAcadGeometry::Polyline2dToPolylineCurve(opened, polyline), 0);
    // Still the three points from the earlier conversion that succeeded.
    EXPECT_EQ(polyline.m_pline.Count(), 3);
    held->close();
    opened->close();
}

TEST_F(KorAcadGeometryToOpenNurbsTest, SplinesKeepTheirKnotsAndWeights)
{
    // Degree 3, 6 control points, 10 knots: an order-4 curve with knots 2 to 9.
    AcGePoint3dArray points;
    AcGeDoubleArray knots, weights;
    for (int i = 0; i < 6; ++i) {
        points.append(AcGePoint3d(i, i % 2, 0));
        weights.append(1.0 + i);
    }
    for (double k : {0.0, 0.0, 0.0, 0.0, 1.0, 2.5, 3.0, 3.0, 3.0, 3.0})
        knots.append(k);
    // The second argument is the rational flag. It is false here, so the weights passed in are not
    // expected in the result.
    AcDbSpline plain(3, false, false, false, points, knots, weights);
    ON_NurbsCurve curve;
    ASSERT_EQ(KorAcadGeometry::SplineToNurbsCurve(&plain, curve), 1);
    EXPECT_EQ(curve.Order(), 4);
    EXPECT_EQ(curve.CVCount(), 6);
    // openNURBS keeps two knots fewer than the host: the first and last of the ten are dropped. So
    // curve knot k is host knot k + 1, giving 0,0,0,1,2.5,3,3,3.
    ASSERT_EQ(curve.KnotCount(), 8);
    for (int k = 0; k < 8; ++k)
        EXPECT_EQ(curve.Knot(k), knots[k + 1]);
    EXPECT_FALSE(curve.IsRational());

    // A rational spline keeps its weights: the curve agrees with the host's everywhere.
    AcDbSpline rational(3, true, false, false, points, knots, weights);
    ASSERT_EQ(KorAcadGeometry::SplineToNurbsCurve(&rational, curve), 1);
    ASSERT_TRUE(curve.IsRational());
    // Parameters 0 to 3 span the whole knot range, including the interior knot 2.5. Both curves
    // are evaluated at the same t, so their domains must agree as well.
    for (double t : {0.0, 0.4, 1.7, 2.5, 3.0}) {
        AcGePoint3d expected;
        ASSERT_EQ(rational.getPointAtParam(t, expected), Acad::eOk);
        ExpectPoint(curve.PointAt(t), expected.x, expected.y, expected.z);
    }
    ON_NurbsCurve untouched;
    AcDbSpline null;
    // A default spline has no control points, so the conversion fails and the output is not
    // filled.
    EXPECT_EQ(KorAcadGeometry::SplineToNurbsCurve(&null, untouched), 0);
    EXPECT_EQ(untouched.CVCount(), 0);
}

// The curve of an open ellipse runs on the ellipse from its start point to
// its end point, and every point between lies within the arc.
void ExpectArcOfEllipse(const AcDbEllipse& ellipse, const std::string& where)
{
    ON_NurbsCurve curve;
    // EllipseToNurbsCurve takes a non-const pointer.
    ASSERT_EQ(KorAcadGeometry::EllipseToNurbsCurve(const_cast<AcDbEllipse*>(&ellipse), curve), 1) << where;
    ASSERT_TRUE(curve.IsValid()) << where;
    // The curve's domain is the ellipse's own parameter range, so a parameter means the same angle
    // on both.
    EXPECT_NEAR(curve.Domain()[0], ellipse.startParam(), 1e-12) << where;
    EXPECT_NEAR(curve.Domain()[1], ellipse.endParam(), 1e-12) << where;
    AcGePoint3d p;
    ellipse.getStartPoint(p);
    ExpectPoint(curve.PointAtStart(), p.x, p.y, p.z, (where + " start").c_str());
    ellipse.getEndPoint(p);
    ExpectPoint(curve.PointAtEnd(), p.x, p.y, p.z, (where + " end").c_str());
    const AcGeVector3d major = ellipse.majorAxis(), minor = ellipse.minorAxis();
    for (int i = 1; i < 20; ++i) {
        const ON_3dPoint q = curve.PointAt(curve.Domain().ParameterAt(i / 20.0));
        const AcGeVector3d d = AcGePoint3d(q.x, q.y, q.z) - ellipse.center();
        // d is split into coordinates along the two axes, each scaled by its axis length, so u and
        // v are the cosine and sine of the ellipse parameter and u*u + v*v is 1 on the ellipse.
        const double u = d.dotProduct(major) / (major.length() * major.length()),
                     v = d.dotProduct(minor) / (minor.length() * minor.length());
        EXPECT_NEAR(u * u + v * v, 1.0, 1e-12) << where;
        // The angle past the start is wrapped into [0, 2pi) by the double fmod, since a single
        // fmod keeps the sign of a negative t. It must not exceed the sweep. For example, start
        // 5.0 and a point at 0.5 give 0.5 - 5.0 + 2pi, about 1.78.
        double t = std::atan2(v, u) - ellipse.startParam();
        t = std::fmod(std::fmod(t, 2 * kPi) + 2 * kPi, 2 * kPi);
        EXPECT_LE(t, ellipse.endParam() - ellipse.startParam() + 1e-12) << where << " at " << i << "/20";
    }
}

TEST_F(KorAcadGeometryToOpenNurbsTest, OpenEllipseIsCutToItsArc)
{
    // Radii 2 and 1 in a tilted plane; arcs within the first turn and over its seam.
    const AcGeVector3d major(0, 2, 0);
    // The normal (1,0,1)/sqrt 2 is unit length and perpendicular to the major axis (0,2,0); with
    // ratio 0.5 the radii are 2 and 1.
    const AcGeVector3d normal = AcGeVector3d(1, 0, 1) * std::sqrt(0.5);
    // 0.3 to 2.0 lies within the first turn, 5.0 to 1.0 crosses the seam at 2pi, and 0 to pi is a
    // half.
    for (const auto& [start, end] : {std::pair{0.3, 2.0}, std::pair{5.0, 1.0}, std::pair{0.0, kPi}}) {
        const AcDbEllipse ellipse(AcGePoint3d(1, 2, 3), normal, major, 0.5, start, end);
        ExpectArcOfEllipse(ellipse, std::to_string(start) + " to " + std::to_string(end));
    }
    AcDbEllipse whole(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, major, 0.5);
    ON_NurbsCurve curve;
    ASSERT_EQ(KorAcadGeometry::EllipseToNurbsCurve(&whole, curve), 1);
    // Without start and end parameters the ellipse is whole, and the curve must close.
    EXPECT_TRUE(curve.IsClosed());
}

TEST_F(KorAcadGeometryToOpenNurbsTest, EllipseArcsOnTheSeamAreCutOnce)
{
    // Parameters as drawings of other programs give them: ends on the seam,
    // and ends within a few units in the last place of it on either side.
    const double turn = 2 * kPi, ulp = std::ldexp(1.0, -50);
    const std::pair<double, double> params[] = {
        {kPi / 2, turn + 4 * ulp}, {kPi, turn + ulp},     {kPi, 0.0},  {kPi, turn},
        {kPi, turn - ulp},         {turn - 3 * ulp, 2.0}, {-ulp, kPi}, {1.0, 1.0 + turn - 1e-9},
    };
    // The entities section is written as code/value pairs; Dxf turns this text into a drawing.
    std::string pairs = "0 SECTION / 2 ENTITIES";
    char number[64];
    for (const auto& [start, end] : params) {
        // In each ellipse, codes 10/20/30 give the centre (1,2,0), codes 11/21/31 give the major
        // axis endpoint (3,1,0) relative to the centre, and code 40 gives the ratio 0.6; codes 41
        // and 42 take the start and end parameters.
        pairs += " / 0 ELLIPSE / 10 1 / 20 2 / 30 0 / 11 3 / 21 1 / 31 0 / 40 0.6";
        // %.17g writes each double with enough digits to read back as the same value, so the ulp
        // offsets survive the DXF text.
        std::snprintf(number, sizeof number, " / 41 %.17g / 42 %.17g", start, end);
        pairs += number;
    }
    const DxfDrawingReader::Result loaded = arxtest::LoadDxfText(Dxf(pairs + " / 0 ENDSEC / 0 EOF"));
    ASSERT_TRUE(loaded.ok) << loaded.error;
    const std::vector<AcDbObjectId> ids = arxtest::ModelSpaceEntities();
    ASSERT_EQ(ids.size(), std::size(params));
    for (std::size_t i = 0; i < ids.size(); ++i) {
        AcDbEllipse* ellipse = nullptr;
        ASSERT_EQ(acdbOpenObject(ellipse, ids[i], AcDb::kForRead), Acad::eOk);
        // ids[i] is checked against params[i], and the test expects every one of these ellipses to
        // be open.
        EXPECT_FALSE(ellipse->isClosed()) << i;
        std::snprintf(number, sizeof number, "%.17g to %.17g", params[i].first, params[i].second);
        ExpectArcOfEllipse(*ellipse, number);
        ellipse->close();
    }
}

TEST_F(KorAcadGeometryToOpenNurbsTest, BlockReferenceTakesTheFirstDefinitionOfItsExactName)
{
    AcDbBlockReference reference(AcGePoint3d(5, 6, 7), AddBlock(L"Bolt"));
    ON_ClassArray<ON_InstanceDefinition> definitions;
    definitions.Append(Definition(L"bolt", 1));
    ON_InstanceRef instance;
    // "bolt" differs from "Bolt" only in case, and the name must match exactly, so this call
    // fails.
    EXPECT_EQ(KorAcadGeometry::BlockReferenceToInstanceRef(&reference, instance, definitions), 0);
    // Even on failure the transform from the insertion point (5,6,7) is already written:
    // m_xform[1][3] is the y translation.
    EXPECT_EQ(instance.m_xform.m_xform[1][3], 6.0); // the transform is already set
    EXPECT_EQ(instance.m_instance_definition_uuid, ON_nil_uuid);
    definitions.Append(Definition(L"Bolt", 2));
    definitions.Append(Definition(L"Bolt", 3));
    ASSERT_EQ(KorAcadGeometry::BlockReferenceToInstanceRef(&reference, instance, definitions), 1);
    // Of the two definitions named "Bolt", the first one (tag 2) is taken.
    EXPECT_EQ(instance.m_instance_definition_uuid.Data4[7], 2);

    AcDbBlockReference nowhere(AcGePoint3d(1, 1, 1), AcDbObjectId());
    ON_InstanceRef untouched;
    EXPECT_EQ(KorAcadGeometry::BlockReferenceToInstanceRef(&nowhere, untouched, definitions), 0);
    // A reference with a null block id fails with the transform untouched, so its translation
    // stays 0.
    EXPECT_EQ(untouched.m_xform.m_xform[0][3], 0.0);
}

TEST_F(KorAcadGeometryToOpenNurbsTest, ExplosionsGiveThePiecesGeometryAndDeleteEveryPiece)
{
    Objects objects;
    std::unique_ptr<AcDb3dSolid> box(arxtest::NewSolid("BOX 0,0,0 1,2,3"));
    // The test expects the box's explosion to append 24 geometry objects.
    ASSERT_EQ(KorAcadGeometry::Solid3dToGeometry(box.get(), objects.items), 1);
    EXPECT_EQ(objects.items.Count(), 24);
    std::unique_ptr<AcDbBody> cylinder(arxtest::NewBody("CYLINDER 0,0,0 1 2"));
    ASSERT_EQ(KorAcadGeometry::BodyToGeometry(cylinder.get(), objects.items), 1);
    // Items pile up across calls: the cylinder adds its two end circles to the box's 24, and the
    // last one is an arc curve.
    ASSERT_EQ(objects.items.Count(), 26); // two circles; the side face gives nothing
    EXPECT_TRUE(ON_ArcCurve::Cast(objects.items[25]));
    std::unique_ptr<AcDb3dSolid> empty(new AcDb3dSolid);
    // An empty solid returns 0 and appends nothing.
    EXPECT_EQ(KorAcadGeometry::Solid3dToGeometry(empty.get(), objects.items), 0);
    EXPECT_EQ(objects.items.Count(), 26);

    // Round caps make arcs, a solid fill 2D solids: none is a line, all are deleted.
    ON_ClassArray<ON_LineCurve> lines;
    lines.Append(ON_LineCurve(ON_3dPoint(9, 9, 9), ON_3dPoint(9, 9, 8)));
    AcDbMline mline;
    for (int i = 0; i < 8; ++i)
        mline.appendVertex(AcGePoint3d(i, i % 2, 0), AcGeVector3d(0, 1, 0), {0.5});
    ASSERT_EQ(KorAcadGeometry::MlineToLineCurves(&mline, lines), 1);
    // The line already in the array stays first, and the mline's seven line curves follow it.
    EXPECT_EQ(lines.Count(), 1 + 7); // appended after what the array held
    AcDbHatch hatch;
    hatch.appendLoop(AcDbHatch::kExternal, {AcGePoint2d(0, 0), AcGePoint2d(1, 0), AcGePoint2d(0, 1)});
    hatch.setSolidFill();
    // The solid-filled triangle hatch succeeds but appends no line, so the count stays at 8.
    ASSERT_EQ(KorAcadGeometry::HatchToLineCurves(&hatch, lines), 1);
    EXPECT_EQ(lines.Count(), 8);

    KorAcadGeometry::SetError(L"");
    EXPECT_EQ(KorAcadGeometry::MlineToLineCurves(std::make_unique<AcDbMline>().get(), lines), 0);
    // An empty mline fails with this text; the empty hatch below fails without setting any text.
    EXPECT_EQ(KorAcadGeometry::GetError(), L"Unable to explode MLINE object");
    KorAcadGeometry::SetError(L"");
    EXPECT_EQ(KorAcadGeometry::HatchToLineCurves(std::make_unique<AcDbHatch>().get(), lines), 0);
    EXPECT_EQ(KorAcadGeometry::GetError(), L"");
}

TEST_F(KorAcadGeometryToOpenNurbsTest, EntityToGeometryGoesByExactClassName)
{
    struct Case
    {
        std::shared_ptr<AcDbEntity> entity;
        int result;
        const char* object; // the class of what is appended, or null
    };
    const auto polyline2d = std::make_shared<AcDb2dPolyline>();
    // The AcDbSolid's fourth point equals its third, so it is a triangle. The 2D polyline is not
    // among the classes handled, and the block reference has a null block id.
    const Case cases[] = {
        {std::make_shared<AcDbPoint>(AcGePoint3d(1, 2, 3)), 1, "ON_Point"},
        {std::make_shared<AcDbLine>(AcGePoint3d(), AcGePoint3d(1, 0, 0)), 1, "ON_LineCurve"},
        {std::make_shared<AcDbEllipse>(AcGePoint3d(), AcGeVector3d::kZAxis, AcGeVector3d(1, 0, 0), 0.5), 1,
         "ON_NurbsCurve"},
        {std::make_shared<AcDbText>(AcGePoint3d(), L"label"), 1, "ON_TextEntity2"},
        {std::make_shared<AcDbSolid>(AcGePoint3d(), AcGePoint3d(1, 0, 0), AcGePoint3d(0, 1, 0),
                                     AcGePoint3d(0, 1, 0)),
         1, "ON_NurbsSurface"},
        {std::make_shared<AcDbSpline>(), 0, nullptr}, // a null spline converts to nothing
        {polyline2d, 0, nullptr},                     // not among the classes
        {std::make_shared<AcDbBlockReference>(AcGePoint3d(), AcDbObjectId()), 0, nullptr},
    };
    for (const Case& c : cases) {
        Objects objects;
        EXPECT_EQ(KorAcadGeometry::EntityToGeometry(c.entity.get(), objects.items, {}), c.result)
            << c.entity->isA()->name();
        ASSERT_EQ(objects.items.Count(), c.object ? 1 : 0) << c.entity->isA()->name();
        if (c.object) {
            // The class name of the appended object is compared exactly.
            EXPECT_STREQ(objects.items[0]->ClassId()->ClassName(), c.object);
        }
    }

    // A semicircle of radius 5 by its bulge (counter-clockwise from (0, 0) to
    // (10, 0), so through (5, -5)), then with the bulge taken off: its arc,
    // not its diameter, and then the chord.
    AcDbPolyline half;
    // Bulge 1 at vertex 0 makes the first segment a half circle with centre (5,0) and radius 5.
    // Going counter-clockwise from (0,0) at 180 degrees to (10,0) at 360 degrees, its middle at
    // 270 degrees is (5,-5).
    half.addVertexAt(0, AcGePoint2d(0, 0), 1.0);
    half.addVertexAt(1, AcGePoint2d(10, 0), 0.0);
    for (const auto& [object, middle] :
         {std::pair{"ON_PolyCurve", -5.0}, std::pair{"ON_PolylineCurve", 0.0}}) {
        Objects objects;
        ASSERT_EQ(KorAcadGeometry::EntityToGeometry(&half, objects.items, {}), 1);
        ASSERT_EQ(objects.items.Count(), 1);
        EXPECT_STREQ(objects.items[0]->ClassId()->ClassName(), object);
        const auto* curve = ON_Curve::Cast(objects.items[0]);
        ExpectPoint(curve->PointAtStart(), 0, 0, 0, object);
        ExpectPoint(curve->PointAt(curve->Domain().Mid()), 5, middle, 0, object);
        ExpectPoint(curve->PointAtEnd(), 10, 0, 0, object);
        // Clearing the bulge at the end of the first pass makes the second pass see a straight
        // chord, given as an ON_PolylineCurve through (5,0,0).
        half.setBulgeAt(0, 0.0);
    }

    AcDbCircle circle;
    ON_Mesh mesh;
    // A circle is not one of the four mesh sources, so EntityToMesh fails with this error text.
    EXPECT_EQ(KorAcadGeometry::EntityToMesh(&circle, mesh), 0);
    EXPECT_EQ(KorAcadGeometry::GetError(),
              L"Entity is not a 3D Face, 2D Solid, PolyFace Mesh or Polygon Mesh");
    AcDbSolid triangle(AcGePoint3d(), AcGePoint3d(1, 0, 0), AcGePoint3d(0, 1, 0), AcGePoint3d(0, 1, 0));
    // p3 equals p2, so the 2D solid gives a single triangle face.
    ASSERT_EQ(KorAcadGeometry::EntityToMesh(&triangle, mesh), 1);
    EXPECT_EQ(mesh.FaceCount(), 1);
}

} // namespace
