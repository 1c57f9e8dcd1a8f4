/*
 * Resolves a pick reply in one of two ways: a handle lookup, or a scan of model-space entities
 * from last drawn to first that stops at the first one hits accepts. hits chooses a plan-distance
 * test by class. A point is measured directly, a curve by a sampled then narrowed search, a
 * modeler entity by its extents box, and a 3D face or mesh by the straight edges that edges
 * builds. For meshes, edges reads the vertex records through records. Every test ignores z.
 */
#include "ArxPicker.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "AcDbBlockTableRecord.h"
#include "AcDbCurve.h"
#include "AcDbFace.h"
#include "AcDbFaceRecord.h"
#include "AcDbObjectIterator.h"
#include "AcDbPoint.h"
#include "AcDbPolyFaceMesh.h"
#include "AcDbPolygonMesh.h"
#include "ArxModelerEntity.h"
#include "ArxReply.h"

namespace {

// Samples along a curve before the nearest one is refined.
constexpr int kCurveSamples = 64;
// Each ternary step keeps two thirds of the bracket, so 60 steps shrink it to (2/3)^60, about
// 3e-11 of its starting two sample steps.
constexpr int kRefinements = 60;

// The distance seen from above (in x and y) from a point to a segment.
double PlanDistance(const AcGePoint3d& p, const AcGePoint3d& a, const AcGePoint3d& b)
{
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double length2 = dx * dx + dy * dy;
    // This is the projection parameter of p on the line through a and b, clamped to the segment. A
    // zero-length segment measures to a.
    double t = length2 > 0.0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / length2 : 0.0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

double PlanDistance(const AcGePoint3d& p, const AcGePoint3d& q)
{
    return std::hypot(p.x - q.x, p.y - q.y);
}

// The plan distance from the point to the curve: the nearest of evenly
// spaced samples, then a narrowing search about it.
double CurveDistance(const AcDbCurve& curve, const AcGePoint3d& point)
{
    double start = 0.0, end = 0.0;
    // The negated test also rejects NaN parameters. HUGE_VAL is never within an aperture.
    if (curve.getStartParam(start) != Acad::eOk || curve.getEndParam(end) != Acad::eOk || !(end >= start))
        return HUGE_VAL;
    const auto distanceAt = [&](double param) {
        AcGePoint3d p;
        // The clamp is needed because the refining bracket reaches one step past either end when
        // the nearest sample is the first or the last.
        return curve.getPointAtParam(std::clamp(param, start, end), p) == Acad::eOk ? PlanDistance(point, p)
                                                                                    : HUGE_VAL;
    };
    const double step = (end - start) / kCurveSamples;
    int nearest = 0;
    double best = HUGE_VAL;
    for (int i = 0; i <= kCurveSamples; ++i) {
        const double d = distanceAt(start + i * step);
        if (d < best) {
            best = d;
            nearest = i;
        }
    }
    // The bracket spans both neighbouring samples, on the assumption that the distance has one
    // minimum between them.
    double low = start + (nearest - 1) * step, high = start + (nearest + 1) * step;
    for (int i = 0; i < kRefinements; ++i) {
        const double a = low + (high - low) / 3.0, b = high - (high - low) / 3.0;
        // The end whose third point lies farther is moved in, narrowing toward the smaller
        // distance.
        if (distanceAt(a) < distanceAt(b))
            high = b;
        else
            low = a;
    }
    // The best sample stays the answer whenever the refined midpoint is farther.
    return std::min(best, distanceAt((low + high) / 2.0));
}

} // namespace

ArxPicker::Result ArxPicker::pick(std::wstring_view reply, AcDbObjectId& id, AcGePoint3d& point) const
{
    const std::wstring text = ArxReply::trimmed(reply);
    if (text.starts_with(L'#')) {
        const size_t blank = text.find_first_of(L" \t");
        // With no blank, npos - 1 as the count takes the rest of the text.
        const Adesk::UInt64 handle = ArxReply::handle(std::wstring_view(text).substr(1, blank - 1));
        // The point defaults to the origin. A point that follows the handle but does not parse
        // empties it, and the reply is then not understood.
        std::optional<AcGePoint3d> at = AcGePoint3d::kOrigin;
        if (blank != std::wstring::npos)
            at = ArxReply::point(ArxReply::trimmed(std::wstring_view(text).substr(blank)));
        if (handle == 0 || !at)
            return Result::NotUnderstood;
        const AcDbObjectId named = m_database.idFromHandle(handle);
        // A handle of an erased entity, a non-entity, or one outside model space is a miss, not a
        // misunderstanding.
        if (!pickable(named))
            return Result::Missed;
        id = named;
        point = *at;
        return Result::Picked;
    }
    const std::optional<AcGePoint3d> at = ArxReply::point(text);
    if (!at)
        return Result::NotUnderstood;
    // Example: at (2500, 30) the aperture is 2.5e-3, and near the origin it stays 1e-6.
    const double aperture = 1e-6 * std::max({1.0, std::fabs(at->x), std::fabs(at->y)});
    const auto* modelSpace = AcDbBlockTableRecord::cast(m_database.objectAt(m_database.modelSpaceId()));
    const std::vector<AcDbObjectId>& ids = modelSpace->entityIds();
    // The scan runs backwards, so the last drawn entity under the point wins.
    for (auto it = ids.rbegin(); it != ids.rend(); ++it) {
        if (pickable(*it) && hits(*AcDbEntity::cast(m_database.objectAt(*it)), *at, aperture)) {
            id = *it;
            point = *at;
            return Result::Picked;
        }
    }
    return Result::Missed;
}

bool ArxPicker::pickable(AcDbObjectId id) const
{
    const auto* entity = AcDbEntity::cast(m_database.objectAt(id));
    return entity && !entity->isErased() && entity->ownerId() == m_database.modelSpaceId();
}

bool ArxPicker::hits(const AcDbEntity& entity, const AcGePoint3d& point, double aperture) const
{
    if (const auto* p = AcDbPoint::cast(&entity))
        return PlanDistance(point, p->position()) <= aperture;
    if (const auto* curve = AcDbCurve::cast(&entity))
        return CurveDistance(*curve, point) <= aperture;
    if (const auto* solid = ArxModelerEntity::cast(&entity)) {
        AcDbExtents box;
        // Only x and y are tested against the extents, each widened by the aperture.
        return solid->getGeomExtents(box) == Acad::eOk && point.x >= box.minPoint().x - aperture &&
               point.x <= box.maxPoint().x + aperture && point.y >= box.minPoint().y - aperture &&
               point.y <= box.maxPoint().y + aperture;
    }
    std::vector<Segment> segments;
    if (!edges(entity, segments))
        return false;
    return std::ranges::any_of(
        segments, [&](const Segment& s) { return PlanDistance(point, s.from, s.to) <= aperture; });
}

std::vector<const AcDbObject*> ArxPicker::records(const AcDbEntity& mesh) const
{
    std::unique_ptr<AcDbObjectIterator> it;
    if (const auto* polyface = AcDbPolyFaceMesh::cast(&mesh))
        it.reset(polyface->vertexIterator());
    else if (const auto* polygon = AcDbPolygonMesh::cast(&mesh))
        it.reset(polygon->vertexIterator());
    std::vector<const AcDbObject*> found;
    // it stays null for other classes, so nothing is found.
    for (; it && !it->done(); it->step())
        if (const AcDbObject* record = m_database.objectAt(it->objectId()))
            found.push_back(record);
    return found;
}

bool ArxPicker::edges(const AcDbEntity& entity, std::vector<Segment>& out) const
{
    if (const auto* face = AcDbFace::cast(&entity)) {
        AcGePoint3d corners[4];
        for (Adesk::UInt16 k = 0; k < 4; ++k)
            face->getVertexAt(k, corners[k]);
        for (int k = 0; k < 4; ++k)
            out.push_back({corners[k], corners[(k + 1) % 4]});
        return true;
    }
    const std::vector<const AcDbObject*> all = records(entity);
    std::vector<AcGePoint3d> vertices;
    for (const AcDbObject* record : all)
        if (!AcDbFaceRecord::cast(record))
            vertices.push_back(AcDbVertex::cast(record)->position());
    const auto vertex = [&](long number, AcGePoint3d& p) {
        // The sign of a number is ignored. Zero, or a number past the vertex count, leaves that
        // corner out.
        if (number == 0 || std::labs(number) > long(vertices.size()))
            return false;
        p = vertices[size_t(std::labs(number) - 1)];
        return true;
    };
    if (const auto* polygon = AcDbPolygonMesh::cast(&entity)) {
        // Sizes are floored at 1 so that the modulo by n below never divides by zero.
        const size_t m = size_t(std::max<int>(polygon->mSize(), 1)),
                     n = size_t(std::max<int>(polygon->nSize(), 1));
        for (size_t i = 0; i < vertices.size(); ++i) {
            // Vertices run in rows of n. Example: m=2, n=3 gives across edges 0-1, 1-2, 3-4, 4-5
            // and down edges 0-3, 1-4, 2-5.
            if ((i + 1) % n != 0 && i + 1 < vertices.size())
                out.push_back({vertices[i], vertices[i + 1]});
            // The down link is limited to the declared m rows even when more vertex records exist.
            if (i + n < vertices.size() && i + n < m * n)
                out.push_back({vertices[i], vertices[i + n]});
        }
        return true;
    }
    if (!AcDbPolyFaceMesh::cast(&entity))
        return false;
    for (const AcDbObject* record : all) {
        const auto* faceRecord = AcDbFaceRecord::cast(record);
        if (!faceRecord)
            continue;
        AcGePoint3d corners[4];
        int count = 0;
        for (Adesk::UInt16 k = 0; k < 4; ++k) {
            Adesk::Int16 number = 0;
            // Only valid numbers fill corners, so a record with three valid numbers yields a
            // triangle.
            if (faceRecord->getVertexAt(k, number) == Acad::eOk && vertex(number, corners[count]))
                ++count;
        }
        // This closes the polygon. A single corner gives one zero-length edge, and none gives no
        // edges.
        for (int k = 0; k < count; ++k)
            out.push_back({corners[k], corners[(k + 1) % count]});
    }
    return true;
}
