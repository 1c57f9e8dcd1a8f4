/*
 * Stores a lightweight polyline as a vector of 2D points with bulges, plus a closed flag, an
 * elevation and a unit normal, and maps points to world space through toWorld. The DXF reader and
 * writer, registered at static initialization, translate LWPOLYLINE groups to and from that state
 * through the public vertex calls. segType decides each segment's kind, and every segment query
 * consults it first, so only segments classed as arcs go through arcOf. Parameters run from 0 at
 * the first vertex to the segment count at the end.
 */
#include "AcDbPolyline.h"

#include <algorithm>
#include <cmath>

#include "ArxBulge.h"
#include "DxfDrawingReader.h"
#include "DxfDrawingWriter.h"

ARX_DEFINE_MEMBERS(AcDbPolyline, AcDbCurve, L"LWPOLYLINE")

namespace {

// Only this bit of group 70 is read or written; any other flag bits in a file are dropped on
// reading.
constexpr long long kClosed = 1; // LWPOLYLINE flag (group 70)

// Builds the polyline from an entity's groups: normal, elevation and closed flag first, then one
// vertex per 10 group, appended in file order.
std::unique_ptr<AcDbEntity> readPolyline(const DxfEntityGroups& e, DxfDrawingReader& reader)
{
    auto polyline = reader.make<AcDbPolyline>();
    polyline->setNormal(e.extrusion());
    polyline->setElevation(e.real(38));
    polyline->setClosed((e.integer(70, 0) & kClosed) != 0);
    // Each vertex starts at its 10 group; its 20 and 42 groups follow it.
    AcGePoint2d point;
    double bulge = 0.0;
    bool open = false;
    // Appends the pending vertex, if one has been started, at the end. A failed append (a
    // non-finite coordinate or bulge) becomes a DxfError carrying the given file line.
    const auto flush = [&](std::size_t line) {
        if (open && polyline->addVertexAt(polyline->numVerts(), point, bulge) != Acad::eOk)
            throw DxfError(line, "LWPOLYLINE vertex is not a finite point");
    };
    for (const DxfGroup& g : e.groups()) {
        if (g.code == 10) {
            // A new 10 group closes the previous vertex before starting the next, so a vertex's 20
            // and 42 groups must come before the following 10; a 20 or 42 before any 10 is
            // ignored.
            flush(g.line);
            point = AcGePoint2d(g.real(), 0.0);
            // The bulge resets for each vertex, so a vertex with no 42 group starts a straight
            // segment.
            bulge = 0.0;
            open = true;
        } else if (open && g.code == 20) {
            point.y = g.real();
        } else if (open && g.code == 42) {
            bulge = g.real();
        }
    }
    // The last vertex has no following 10 group, so it is flushed here with the entity's own line.
    flush(e.line());
    return polyline;
}

// Writes the groups in the order the reader accepts them: count 90, flag 70, elevation 38, then
// 10, 20 and 42 per vertex, and the normal as 210.
void writePolyline(const AcDbEntity& entity, DxfDrawingWriter& w)
{
    const auto& polyline = static_cast<const AcDbPolyline&>(entity);
    DxfGroupWriter& out = w.out();
    out.text(100, "AcDbPolyline");
    out.integer(90, polyline.numVerts());
    out.integer(70, polyline.isClosed() ? kClosed : 0);
    out.real(38, polyline.elevation());
    for (unsigned int i = 0; i < polyline.numVerts(); ++i) {
        AcGePoint2d p;
        double bulge = 0.0;
        polyline.getPointAt(i, p);
        polyline.getBulgeAt(i, bulge);
        out.real(10, p.x);
        out.real(20, p.y);
        // A zero bulge is left out; the reader defaults each vertex's bulge to 0, so the polyline
        // reads back the same.
        if (bulge != 0.0)
            out.real(42, bulge);
    }
    out.vector(210, polyline.normal());
}

// Runs during static initialization of this file; because of &&, the writer is registered only if
// the reader registration returned true.
const bool kRegistered = DxfDrawingReader::registerEntityReader("LWPOLYLINE", readPolyline) &&
                         DxfDrawingWriter::registerEntityWriter(AcDbPolyline::desc(), writePolyline);

} // namespace

Acad::ErrorStatus AcDbPolyline::addVertexAt(unsigned int index, const AcGePoint2d& point, double bulge,
                                            double, double)
{
    if (Acad::ErrorStatus es = assertWriteEnabled(); es != Acad::eOk)
        return es;
    // An index equal to the count is allowed and appends; anything larger fails before anything
    // changes. The two width arguments are unnamed and ignored.
    if (index > m_vertices.size())
        return Acad::eInvalidIndex;
    if (!std::isfinite(point.x) || !std::isfinite(point.y) || !std::isfinite(bulge))
        return Acad::eInvalidInput;
    m_vertices.insert(m_vertices.begin() + index, Vertex{point, bulge});
    return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::getPointAt(unsigned int index, AcGePoint2d& point) const
{
    if (index >= m_vertices.size())
        return Acad::eInvalidIndex;
    point = m_vertices[index].point;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::getPointAt(unsigned int index, AcGePoint3d& point) const
{
    if (index >= m_vertices.size())
        return Acad::eInvalidIndex;
    point = toWorld(m_vertices[index].point);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::getBulgeAt(unsigned int index, double& bulge) const
{
    if (index >= m_vertices.size())
        return Acad::eInvalidIndex;
    bulge = m_vertices[index].bulge;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::setBulgeAt(unsigned int index, double bulge)
{
    if (Acad::ErrorStatus es = assertWriteEnabled(); es != Acad::eOk)
        return es;
    if (index >= m_vertices.size())
        return Acad::eInvalidIndex;
    if (!std::isfinite(bulge))
        return Acad::eInvalidInput;
    m_vertices[index].bulge = bulge;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::setNormal(const AcGeVector3d& normal)
{
    return setUnitVector(m_normal, normal);
}

unsigned int AcDbPolyline::segmentCount() const
{
    const auto n = numVerts();
    // Example: 3 vertices give 2 segments when open and 3 when closed, the third running from
    // vertex 2 back to vertex 0; fewer than 2 vertices give none.
    return n < 2 ? 0 : (m_closed ? n : n - 1);
}

AcDbPolyline::SegType AcDbPolyline::segType(unsigned int index) const
{
    const auto n = numVerts();
    // The index check comes first, so a one-vertex polyline is kPoint only at index 0.
    if (index >= n)
        return kEmpty;
    if (n == 1)
        return kPoint;
    if (index >= segmentCount())
        return kEmpty;
    const AcGePoint2d& a = m_vertices[index].point;
    // The modulo wraps the closing segment of a closed polyline: index 2 of 3 vertices ends at
    // vertex 0.
    const AcGePoint2d& b = m_vertices[(index + 1) % n].point;
    // Coincidence is tested before the bulge, so a zero-length segment with a bulge is kCoincident
    // and is never handed to arcOf.
    if (std::hypot(b.x - a.x, b.y - a.y) <= AcGeContext::gTol.equalPoint())
        return kCoincident;
    return m_vertices[index].bulge != 0.0 ? kArc : kLine;
}

Acad::ErrorStatus AcDbPolyline::getLineSegAt(unsigned int index, AcGeLineSeg3d& line) const
{
    const SegType type = segType(index);
    // A coincident segment still yields a line, of zero length, with both ends at the same world
    // point.
    if (type != kLine && type != kCoincident)
        return Acad::eInvalidInput;
    line =
        AcGeLineSeg3d(toWorld(m_vertices[index].point), toWorld(m_vertices[(index + 1) % numVerts()].point));
    return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::getArcSegAt(unsigned int index, AcGeCircArc3d& arc) const
{
    if (segType(index) != kArc)
        return Acad::eInvalidInput;
    arc = arcOf(index);
    return Acad::eOk;
}

AcGePoint3d AcDbPolyline::toWorld(const AcGePoint2d& p) const
{
    // The 2D point is lifted to the elevation as Z and then mapped out of the normal's object
    // coordinate system.
    return DxfEntityGroups::toWorld(AcGePoint3d(p.x, p.y, m_elevation), m_normal);
}

AcGeCircArc3d AcDbPolyline::arcOf(unsigned int index) const
{
    const AcGePoint2d& a = m_vertices[index].point;
    const double bulge = m_vertices[index].bulge;
    // ArxBulge supplies the centre, radius and signed sweep in the plane's 2D coordinates; only
    // the centre and the start point are mapped to world space.
    const ArxBulge segment(a, m_vertices[(index + 1) % numVerts()].point, bulge);
    const AcGePoint3d worldCenter = toWorld(segment.center());
    const AcGeVector3d toStart = toWorld(a) - worldCenter;
    // A negative bulge flips the normal, so the arc can still start at angle 0 on the start vertex
    // and run counter-clockwise through the absolute sweep to the end vertex.
    const AcGeVector3d normal = bulge > 0.0 ? m_normal : -m_normal;
    // The reference vector is the unit vector from the centre to the start point, which puts angle
    // 0 at the start vertex.
    return AcGeCircArc3d(worldCenter, normal, toStart * (1.0 / toStart.length()), segment.radius(), 0.0,
                         std::abs(segment.sweep()));
}

double AcDbPolyline::segmentLength(unsigned int index) const
{
    if (segType(index) == kArc) {
        const AcGeCircArc3d arc = arcOf(index);
        // The start angle is 0 and the end angle is the absolute sweep, so radius times end angle
        // is the arc length.
        return arc.radius() * arc.endAng();
    }
    const AcGePoint2d& a = m_vertices[index].point;
    const AcGePoint2d& b = m_vertices[(index + 1) % numVerts()].point;
    return std::hypot(b.x - a.x, b.y - a.y);
}

Acad::ErrorStatus AcDbPolyline::getStartParam(double& param) const
{
    param = 0.0;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::getEndParam(double& param) const
{
    param = static_cast<double>(segmentCount());
    return Acad::eOk;
}

AcGePoint3d AcDbPolyline::pointAt(double param) const
{
    const unsigned int count = segmentCount();
    // With no segments the curve is its first vertex, or the origin for an empty polyline.
    if (count == 0)
        return m_vertices.empty() ? AcGePoint3d() : toWorld(m_vertices.front().point);
    // The parameter picks segment floor(param), clamped to 0..count-1, and f is its fraction
    // within that segment; e.g. param 1.25 on 3 segments gives segment 1 at f = 0.25.
    const unsigned int i = std::min(static_cast<unsigned int>(std::max(param, 0.0)), count - 1);
    const double f = param - i;
    if (segType(i) == kArc) {
        const AcGeCircArc3d arc = arcOf(i);
        // f scales the arc's sweep, so on an arc the fraction is one of angle.
        return arc.evalPoint(f * arc.endAng());
    }
    const AcGePoint3d a = toWorld(m_vertices[i].point);
    return a + (toWorld(m_vertices[(i + 1) % numVerts()].point) - a) * f;
}

double AcDbPolyline::distAt(double param) const
{
    double dist = 0.0;
    // Whole segments below param add their full length, and the one containing param adds its
    // fraction; e.g. lengths 3 and 4 with param 1.5 give 3 + 4 × 0.5 = 5.
    for (unsigned int i = 0; i < segmentCount() && i < param; ++i)
        dist += segmentLength(i) * std::min(1.0, param - i);
    return dist;
}

Acad::ErrorStatus AcDbPolyline::transformBy(const AcGeMatrix3d& matrix)
{
    // The moved vertices in the moved plane; bulges keep their turn about
    // the moved normal.
    if (Acad::ErrorStatus es = checkConformal(matrix); es != Acad::eOk)
        return es;
    // World positions are taken first, while toWorld still uses the old normal and elevation;
    // changing m_normal before this loop would place the points in the new plane instead.
    std::vector<AcGePoint3d> moved;
    moved.reserve(m_vertices.size());
    for (const Vertex& v : m_vertices)
        moved.push_back(matrix * toWorld(v.point));
    // The moved image of the object origin lies in the moved plane, so its distance along the new
    // normal is the new elevation.
    const AcGePoint3d origin = matrix * toWorld(AcGePoint2d(0.0, 0.0));
    m_normal = movedNormal(matrix, m_normal);
    AcGeVector3d x, y;
    planeAxes(m_normal, x, y);
    m_elevation = origin.asVector().dotProduct(m_normal);
    // Each moved point is expressed in the new plane's X and Y axes; the bulges are left as they
    // are.
    for (std::size_t i = 0; i < moved.size(); ++i)
        m_vertices[i].point =
            AcGePoint2d(moved[i].asVector().dotProduct(x), moved[i].asVector().dotProduct(y));
    return Acad::eOk;
}
