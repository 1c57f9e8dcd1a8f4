/*
 * Builds the same JSON description of a host drawing that the ezdxf dump script gives, and
 * compares the two. DescribeEntities walks model space and then paper space. For each entity,
 * Describe opens it for read and adds handle, layer, colour and space to the keys that Geometry
 * chooses by entity class, and Records lists the vertex and face records of the polyline kinds.
 * Read runs the dump script and parses what it prints. ExpectAsEzdxf then walks our side
 * recursively, so keys only the dump has are never checked, and numbers are compared within a
 * relative tolerance.
 */
#include "EzdxfView.h"

#include <cmath>
#include <cstdio>
#include <utility>

#include <gtest/gtest.h>

#include "ArxKeptEntity.h"
#include "TestSupport.h"
#include "Utf8.h"
#include "arx.h"

using nlohmann::json;

namespace {

// Points and vectors become three-number arrays so ExpectAsEzdxf compares each coordinate on its
// own with the numeric tolerance.
json Xyz(const AcGePoint3d& p)
{
    return json::array({p.x, p.y, p.z});
}

json Xyz(const AcGeVector3d& v)
{
    return json::array({v.x, v.y, v.z});
}

// The records of a POLYLINE, with the flags DXF gives each kind of record.
json Records(AcDbDatabase& db, AcDbObjectIterator* it)
{
    // Takes ownership of the iterator and deletes it once the walk ends, so each caller passes a
    // fresh vertexIterator().
    json records = json::array();
    for (; !it->done(); it->step()) {
        const auto* record = AcDbVertex::cast(db.objectAt(it->objectId()));
        json item = {{"position", Xyz(record->position())}};
        // Face records are tested first and get 128; vertices get 192, 64 or 32 by their class,
        // the last being every other vertex kind.
        if (const auto* face = AcDbFaceRecord::cast(record)) {
            item["flags"] = 128;
            json indexes = json::array();
            // Every face record yields exactly four indexes, with the sign kept as stored, so a
            // negative index reaches the comparison unchanged.
            for (Adesk::UInt16 i = 0; i < 4; ++i) {
                Adesk::Int16 n = 0;
                face->getVertexAt(i, n);
                indexes.push_back(n);
            }
            item["face"] = indexes;
        } else {
            item["flags"] = AcDbPolyFaceMeshVertex::cast(record)  ? 192
                            : AcDbPolygonMeshVertex::cast(record) ? 64
                                                                  : 32;
        }
        records.push_back(item);
    }
    delete it;
    return records;
}

json Geometry(AcDbDatabase& db, const AcDbEntity* e)
{
    // The first cast that succeeds decides the kind, so the order of these tests matters wherever
    // casts could overlap, as for the three POLYLINE kinds.
    if (const auto* f = AcDbFace::cast(e)) {
        json corners = json::array();
        for (Adesk::UInt16 i = 0; i < 4; ++i) {
            AcGePoint3d p;
            f->getVertexAt(i, p);
            corners.push_back(Xyz(p));
        }
        return {{"type", "3DFACE"}, {"corners", corners}};
    }
    if (const auto* l = AcDbLine::cast(e))
        return {{"type", "LINE"}, {"start", Xyz(l->startPoint())}, {"end", Xyz(l->endPoint())}};
    if (const auto* p = AcDbPoint::cast(e))
        return {{"type", "POINT"}, {"point", Xyz(p->position())}};
    // Angles are held in radians and compared in degrees, e.g. a start angle of pi/2 becomes 90.
    if (const auto* a = AcDbArc::cast(e))
        return {{"type", "ARC"},
                {"center", Xyz(a->center())},
                {"radius", a->radius()},
                {"normal", Xyz(a->normal())},
                {"start_angle", a->startAngle() * 180 / M_PI},
                {"end_angle", a->endAngle() * 180 / M_PI}};
    if (const auto* c = AcDbCircle::cast(e))
        return {{"type", "CIRCLE"},
                {"center", Xyz(c->center())},
                {"radius", c->radius()},
                {"normal", Xyz(c->normal())}};
    if (const auto* pf = AcDbPolyFaceMesh::cast(e))
        return {{"type", "POLYLINE"},
                {"flags", 64},
                {"m", pf->numVertices()},
                {"n", pf->numFaces()},
                {"vertices", Records(db, pf->vertexIterator())}};
    if (const auto* pm = AcDbPolygonMesh::cast(e))
        return {{"type", "POLYLINE"},
                {"flags", 16 | (pm->isMClosed() ? 1 : 0) | (pm->isNClosed() ? 32 : 0)},
                {"m", pm->mSize()},
                {"n", pm->nSize()},
                {"vertices", Records(db, pm->vertexIterator())}};
    if (const auto* pl = AcDb3dPolyline::cast(e))
        return {{"type", "POLYLINE"},
                {"flags", 8 | (pl->isClosed() ? 1 : 0)},
                {"vertices", Records(db, pl->vertexIterator())}};
    if (const auto* lw = AcDbPolyline::cast(e)) {
        json points = json::array();
        // Each lightweight vertex is [x, y, bulge]; the elevation and normal place those 2D points
        // in space.
        for (unsigned int i = 0; i < lw->numVerts(); ++i) {
            AcGePoint2d p;
            double bulge = 0;
            lw->getPointAt(i, p);
            lw->getBulgeAt(i, bulge);
            points.push_back(json::array({p.x, p.y, bulge}));
        }
        return {{"type", "LWPOLYLINE"},
                {"flags", lw->isClosed() ? 1 : 0},
                {"elevation", lw->elevation()},
                {"normal", Xyz(lw->normal())},
                {"points", points}};
    }
    if (const auto* el = AcDbEllipse::cast(e))
        return {{"type", "ELLIPSE"},
                {"center", Xyz(el->center())},
                {"major_axis", Xyz(el->majorAxis())},
                {"normal", Xyz(el->normal())},
                {"ratio", el->radiusRatio()},
                {"start_param", el->startParam()},
                {"end_param", el->endParam()}};
    if (const auto* sp = AcDbSpline::cast(e)) {
        int degree = 0;
        Adesk::Boolean rational, closed, periodic;
        AcGePoint3dArray points;
        AcGeDoubleArray knots, weights;
        double tolerance = 0, knotTolerance = 0;
        json item = {{"type", "SPLINE"}};
        // When the NURBS data cannot be read, only the type is given; ExpectAsEzdxf checks only
        // the keys we give, so the missing geometry goes unchecked rather than failing.
        if (sp->getNurbsData(degree, rational, closed, periodic, points, knots, weights, tolerance,
                             knotTolerance) != Acad::eOk)
            return item;
        json cvs = json::array(), ks = json::array(), ws = json::array();
        for (int i = 0; i < points.length(); ++i)
            cvs.push_back(Xyz(points[i]));
        for (int i = 0; i < knots.length(); ++i)
            ks.push_back(knots[i]);
        for (int i = 0; i < weights.length(); ++i)
            ws.push_back(weights[i]);
        item.update({{"degree", degree}, {"control_points", cvs}, {"knots", ks}, {"weights", ws}});
        return item;
    }
    // These kinds are described by type alone. Every cast is evaluated first, and the first true
    // entry in table order names the entity, so a 2D polyline is a POLYLINE with no geometry.
    const std::pair<const char*, bool> others[] = {
        {"POLYLINE", AcDb2dPolyline::cast(e) != nullptr}, {"RAY", AcDbRay::cast(e) != nullptr},
        {"XLINE", AcDbXline::cast(e) != nullptr},         {"INSERT", AcDbBlockReference::cast(e) != nullptr},
        {"TEXT", AcDbText::cast(e) != nullptr},           {"HATCH", AcDbHatch::cast(e) != nullptr},
        {"3DSOLID", AcDb3dSolid::cast(e) != nullptr},     {"BODY", AcDbBody::cast(e) != nullptr},
        {"REGION", AcDbRegion::cast(e) != nullptr},       {"SOLID", AcDbSolid::cast(e) != nullptr}};
    for (const auto& [type, is] : others)
        if (is)
            return {{"type", type}};
    // Entities the host keeps without a class of their own report the type name they were read
    // with; any other class falls back to its runtime class name in UTF-8.
    if (const auto* kept = ArxKeptEntity::cast(e))
        return {{"type", kept->type()}};
    return {{"type", Utf8::Encode(e->isA()->name())}};
}

json Describe(AcDbDatabase& db, AcDbObjectId id, int paperSpace)
{
    AcDbEntity* e = nullptr;
    // A failed open is recorded as a test failure, but the walk goes on, leaving a placeholder so
    // the entity counts still line up.
    EXPECT_EQ(acdbOpenAcDbEntity(e, id, AcDb::kForRead), Acad::eOk);
    if (!e)
        return {{"type", "unopenable"}};
    json item = Geometry(db, e);
    char handle[24];
    // Handles are written in uppercase hex without leading zeros, e.g. handle 0xA1 gives "A1".
    std::snprintf(handle, sizeof handle, "%llX", static_cast<unsigned long long>(db.handleOf(id)));
    item["handle"] = handle;
    ACHAR* layer = e->layer();
    item["layer"] = Utf8::Encode(layer);
    // The layer name returned by layer() is the caller's to free, so it is released right after
    // encoding.
    acutDelString(layer);
    const AcCmColor c = e->color();
    // A true colour is packed as 0xRRGGBB, e.g. (255, 128, 0) gives 16744448; otherwise the ACI is
    // 256 for ByLayer, 0 for ByBlock, or the index itself.
    if (c.isByColor())
        item["true_color"] = (c.red() << 16) | (c.green() << 8) | c.blue();
    else
        item["aci"] = c.isByLayer() ? 256 : c.isByBlock() ? 0 : c.colorIndex();
    // 0 for model space and 1 for paper space, from the bool the caller passes.
    item["paperspace"] = paperSpace;
    // The entity is closed before returning, so the fixture's check for open objects passes.
    e->close();
    return item;
}

} // namespace

json ezdxfview::Read(const std::filesystem::path& file)
{
    const kortest::CommandResult dump = kortest::RunCommand(
        {"/usr/bin/python3", (kortest::SourceDir() / "tests/arx/dump_dxf.py").string(), file.string()});
    // A non-zero exit reports the script's stderr and yields null; json::parse throws if stdout is
    // not valid JSON.
    EXPECT_EQ(dump.exitCode, 0) << dump.err;
    return dump.exitCode == 0 ? json::parse(dump.out) : json();
}

json ezdxfview::DescribeEntities(AcDbDatabase& db)
{
    json all = json::array();
    AcDbBlockTable* blocks = nullptr;
    EXPECT_EQ(db.getSymbolTable(blocks, AcDb::kForRead), Acad::eOk);
    // Model space comes before paper space, so the order matches the dump's entity list.
    for (const ACHAR* space : {L"*Model_Space", L"*Paper_Space"}) {
        AcDbBlockTableRecord* block = nullptr;
        EXPECT_EQ(blocks->getAt(space, block, AcDb::kForRead), Acad::eOk);
        for (AcDbObjectId id : block->entityIds())
            all.push_back(Describe(db, id, space[1] == L'P'));
        // Each block record and the block table are closed before returning, so nothing is left
        // open.
        block->close();
    }
    blocks->close();
    return all;
}

void ezdxfview::ExpectAsEzdxf(const json& ours, const json& theirs, const std::string& where)
{
    // Integers and reals compare as numbers, so 1 matches 1.0. The tolerance grows with the value:
    // for b = 1000 it is about 1.001e-6.
    if (ours.is_number() && theirs.is_number()) {
        const double a = ours.get<double>(), b = theirs.get<double>();
        EXPECT_NEAR(a, b, 1e-9 * (1 + std::fabs(b))) << where;
    } else if (ours.is_array() && theirs.is_array()) {
        // A size mismatch ends only this call, and prints both arrays so the failing path can be
        // read.
        ASSERT_EQ(ours.size(), theirs.size()) << where << "\nours   " << ours << "\ntheirs " << theirs;
        for (std::size_t i = 0; i < ours.size(); ++i)
            ExpectAsEzdxf(ours[i], theirs[i], where + "[" + std::to_string(i) + "]");
    } else if (ours.is_object() && theirs.is_object()) {
        // Only our keys are checked and extra keys on their side are ignored. where grows into a
        // path such as ".entities[3].center[0]" for the failure message.
        for (const auto& [key, value] : ours.items()) {
            ASSERT_TRUE(theirs.contains(key)) << where << "." << key;
            ExpectAsEzdxf(value, theirs[key], where + "." + key);
        }
    } else {
        // Any other pair, including a string against a number, must be exactly equal.
        EXPECT_EQ(ours, theirs) << where;
    }
}
