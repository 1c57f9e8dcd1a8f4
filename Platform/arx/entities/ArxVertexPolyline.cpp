/*
 * Evaluates a polyline whose shape comes from its vertex records. corners() gathers each live
 * record's position and bulge, and the curve queries walk those corners one segment at a time.
 * Subclasses supply placed() to map positions into the world and bulgeOf() for arcs. A straight
 * segment is placed first and then interpolated; an arc is worked out in the plane of the
 * positions and then placed. Parameter i is corner i, so the end parameter is the number of
 * corners less one.
 */
#include "ArxVertexPolyline.h"

#include <algorithm>
#include <cmath>

#include "AcDbVertex.h"
#include "ArxBulge.h"

ARX_DEFINE_MEMBERS(ArxVertexPolyline, AcDbCurve, L"POLYLINE")

Acad::ErrorStatus ArxVertexPolyline::appendRecord(AcDbVertex* vertex)
{
    if (Acad::ErrorStatus es = assertWriteEnabled(); es != Acad::eOk)
        return es;
    return m_records.append(*this, vertex);
}

std::vector<ArxVertexPolyline::Corner> ArxVertexPolyline::corners() const
{
    std::vector<Corner> points;
    for (const AcDbVertex* record : m_records.records(*this))
        points.push_back({record->position(), bulgeOf(*record)});
    // A closed polyline with one vertex gives two equal corners, which is one segment of zero
    // length; an empty one stays empty.
    if (m_closed && !points.empty())
        points.push_back(points.front());
    return points;
}

AcGePoint3d ArxVertexPolyline::segmentPoint(const Corner& a, const Corner& b, double fraction) const
{
    if (a.bulge == 0.0) {
        const AcGePoint3d start = placed(a.position);
        return start + (placed(b.position) - start) * fraction;
    }
    // An arc lies in the plane where the positions are given; placing is rigid.
    const AcGePoint2d p =
        ArxBulge(AcGePoint2d(a.position.x, a.position.y), AcGePoint2d(b.position.x, b.position.y), a.bulge)
            .pointAt(fraction);
    return placed(AcGePoint3d(p.x, p.y, a.position.z));
}

double ArxVertexPolyline::segmentLength(const Corner& a, const Corner& b) const
{
    if (a.bulge == 0.0)
        return placed(a.position).distanceTo(placed(b.position));
    return ArxBulge(AcGePoint2d(a.position.x, a.position.y), AcGePoint2d(b.position.x, b.position.y), a.bulge)
        .length();
}

Acad::ErrorStatus ArxVertexPolyline::getStartParam(double& param) const
{
    param = 0.0;
    return Acad::eOk;
}

Acad::ErrorStatus ArxVertexPolyline::getEndParam(double& param) const
{
    const std::size_t count = corners().size();
    // With one corner or none, the curve has no segment and both ends are at 0.
    param = count > 1 ? static_cast<double>(count - 1) : 0.0;
    return Acad::eOk;
}

AcGePoint3d ArxVertexPolyline::pointAt(double param) const
{
    const std::vector<Corner> points = corners();
    if (points.size() < 2)
        return points.empty() ? AcGePoint3d() : placed(points.front().position);
    // The segment index is clamped to the last segment, so a parameter past the end gives a
    // fraction above 1 there. For example, with 4 corners and param 3, i = min(3, 2) = 2 and the
    // fraction is 1, which is the last corner.
    const std::size_t i = std::min(static_cast<std::size_t>(param), points.size() - 2);
    return segmentPoint(points[i], points[i + 1], param - static_cast<double>(i));
}

double ArxVertexPolyline::distAt(double param) const
{
    const std::vector<Corner> points = corners();
    double dist = 0.0;
    // Each segment before param counts in full, and the one param falls in counts by its fraction.
    // For example, param 1.5 over segments of length 2 and 4 gives 2·1 + 4·0.5 = 4.
    for (std::size_t i = 0; i + 1 < points.size() && static_cast<double>(i) < param; ++i)
        dist += segmentLength(points[i], points[i + 1]) * std::min(1.0, param - static_cast<double>(i));
    return dist;
}
