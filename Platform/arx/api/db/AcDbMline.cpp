/*
 * Reads DXF MLINE entities into AcDbMline, writes them back only from the groups kept as read, and
 * explodes a multiline into lines and arcs. The reader collects each vertex's location, miter and
 * element parameters, then appends the vertices. One bad vertex drops the whole entity. Explode
 * finds the style by handle through the owning database and orders the elements by offset. It then
 * computes each element's point on every miter and builds caps, segments and miter lines, copying
 * the entity's properties to each piece.
 */
#include "AcDbMline.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <numeric>

#include "AcDbArc.h"
#include "AcDbCurve.h"
#include "AcDbDatabase.h"
#include "AcDbLine.h"
#include "AcDbMlineStyle.h"
#include "DxfDrawingReader.h"
#include "DxfDrawingWriter.h"

ARX_DEFINE_MEMBERS(AcDbMline, AcDbEntity, L"MLINE")

namespace {

// No other bit of group 71 is looked at.
constexpr long long kClosed = 2; // MLINE flag (group 71)

std::unique_ptr<AcDbEntity> readMline(const DxfEntityGroups& e, DxfDrawingReader& reader)
{
    auto mline = reader.make<AcDbMline>();
    mline->setNormal(e.extrusion());
    mline->setClosedMline((e.integer(71, 0) & kClosed) != 0);
    if (const DxfGroup* style = e.find(340))
        mline->setStyleHandle(style->hex());
    // Each vertex starts at its location (11); its miter direction (13) and
    // the element parameters (74 counts, 41 values) follow.
    struct Pending
    {
        AcGePoint3d location;
        AcGeVector3d miter;
        std::vector<std::vector<double>> elements;
    };
    std::vector<Pending> vertices;
    for (const DxfGroup& g : e.groups()) {
        // Each 11 starts a new vertex.
        if (g.code == 11) {
            vertices.emplace_back();
            vertices.back().location.x = g.real();
        } else if (vertices.empty()) {
            // Groups before the first 11 belong to the entity header and are skipped here.
            continue;
        } else if (g.code == 21 || g.code == 31) {
            (g.code == 21 ? vertices.back().location.y : vertices.back().location.z) = g.real();
        } else if (g.code == 13 || g.code == 23 || g.code == 33) {
            AcGeVector3d& m = vertices.back().miter;
            (g.code == 13 ? m.x : g.code == 23 ? m.y : m.z) = g.real();
        } else if (g.code == 74) {
            // Each 74 opens a new parameter list for the next element. Its count value is not
            // used; the 41s that follow fill the list.
            vertices.back().elements.emplace_back();
        } else if (g.code == 41 && !vertices.back().elements.empty()) {
            // A 41 that comes before any 74 of this vertex is dropped.
            vertices.back().elements.back().push_back(g.real());
        }
    }
    for (const Pending& v : vertices) {
        // An element passes at its first parameter; the others mark breaks.
        std::vector<double> offsets;
        for (const std::vector<double>& params : v.elements)
            offsets.push_back(params.empty() ? 0.0 : params.front());
        if (mline->appendVertex(v.location, v.miter, offsets) != Acad::eOk) {
            reader.warn("line " + std::to_string(e.line()) + ": MLINE " + std::string(e.handle()) +
                        " has a vertex that is not a finite point; skipped");
            // The whole multiline is discarded, not just the bad vertex.
            return nullptr;
        }
    }
    // All groups are kept so that writeMline can reproduce the entity exactly.
    mline->keepAsRead(DxfKeptGroups(e));
    return mline;
}

void writeMline(const AcDbEntity& entity, DxfDrawingWriter& w)
{
    // Edits made after reading are not written, because only the kept groups are output.
    static_cast<const AcDbMline&>(entity).keptGroups().write(w.out());
}

// Written only as read: its style is written with the drawing's objects.
bool writable(const AcDbEntity& entity)
{
    // A multiline built in code keeps no groups, so it is skipped on write.
    return !static_cast<const AcDbMline&>(entity).keptGroups().empty();
}

// Registration runs during static initialisation. The flag exists only to force that call.
const bool kRegistered = DxfDrawingReader::registerEntityReader("MLINE", readMline) &&
                         DxfDrawingWriter::registerEntityWriter(AcDbMline::desc(), writeMline, writable);

} // namespace

Acad::ErrorStatus AcDbMline::appendVertex(const AcGePoint3d& location, const AcGeVector3d& miterDirection,
                                          const std::vector<double>& offsets)
{
    if (Acad::ErrorStatus es = assertWriteEnabled(); es != Acad::eOk)
        return es;
    // Any NaN or infinity makes the sum non-finite, which checks every number in one test. Finite
    // values whose sum overflows are rejected too.
    double sum =
        location.x + location.y + location.z + miterDirection.x + miterDirection.y + miterDirection.z;
    for (double d : offsets)
        sum += d;
    if (!std::isfinite(sum))
        return Acad::eInvalidInput;
    m_vertices.push_back({location, miterDirection, offsets});
    return Acad::eOk;
}

Acad::ErrorStatus AcDbMline::setNormal(const AcGeVector3d& normal)
{
    return setUnitVector(m_normal, normal);
}

const AcDbMlineStyle* AcDbMline::style() const
{
    const AcDbDatabase* db = database();
    if (!db || m_styleHandle == 0)
        return nullptr;
    // The result is null when the handle names no object or an object that is not a multiline
    // style.
    return AcDbMlineStyle::cast(db->objectAt(db->idFromHandle(m_styleHandle)));
}

Acad::ErrorStatus AcDbMline::explode(AcDbVoidPtrArray& entitySet) const
{
    // At least two vertices are needed to form one segment.
    if (m_vertices.size() < 2)
        return Acad::eInvalidInput;
    const std::size_t elements = m_vertices.front().offsets.size();
    for (const Vertex& v : m_vertices)
        if (v.offsets.size() != elements || elements == 0)
            return Acad::eInvalidInput;
    const AcDbMlineStyle* s = style();
    if (s && static_cast<std::size_t>(s->numElements()) != elements)
        return Acad::eInvalidInput;
    // Without a style the flags are 0, so only the element segments are made.
    const int flags = s ? s->flags() : 0;

    // Elements from bottom to top, by the style's offsets (else the first vertex's).
    std::vector<std::size_t> order(elements);
    // A stable sort keeps index order for equal offsets. For example, the offsets {0.5, -0.5, 0}
    // give order {1, 2, 0}, so bottom is 1 and top is 0.
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return s ? s->elementOffset(static_cast<int>(a)) < s->elementOffset(static_cast<int>(b))
                 : m_vertices.front().offsets[a] < m_vertices.front().offsets[b];
    });
    const std::size_t bottom = order.front();
    const std::size_t top = order.back();
    // Without a style every element gets the same colour, so each round cap is a single arc.
    const auto colorOf = [&](std::size_t i) { return s ? s->elementColorIndex(static_cast<int>(i)) : 256; };

    std::vector<std::vector<AcGePoint3d>> miters;
    for (const Vertex& v : m_vertices) {
        std::vector<AcGePoint3d> points;
        for (double offset : v.offsets)
            points.push_back(v.location + v.miter * offset);
        miters.push_back(std::move(points));
    }
    // Repeating the first miter lets the segment loop add the closing segment.
    if (m_closed)
        miters.push_back(miters.front());

    std::vector<AcDbEntity*> pieces;
    const auto miterLines = [&](const std::vector<AcGePoint3d>& miter) {
        // A square cap is two lines, from the top point and from the bottom point to their
        // midpoint, spanning the whole width.
        const AcGePoint3d middle = miter[bottom] + (miter[top] - miter[bottom]) * 0.5;
        pieces.push_back(new AcDbLine(miter[top], middle));
        pieces.push_back(new AcDbLine(miter[bottom], middle));
    };
    AcGeVector3d ax;
    AcGeVector3d ay;
    // These axes measure the start angle in the plane of the normal.
    AcDbCurve::planeAxes(m_normal, ax, ay);
    // The arc is a half circle centred midway between the two points, starting at miter[from] and
    // turning by pi about the normal to reach miter[to]. Swapping from and to puts it on the other
    // side.
    const auto roundCap = [&](const std::vector<AcGePoint3d>& miter, std::size_t from, std::size_t to) {
        const AcGePoint3d center = miter[from] + (miter[to] - miter[from]) * 0.5;
        const AcGeVector3d toStart = miter[from] - center;
        const double radius = toStart.length();
        const double angle = std::atan2(toStart.dotProduct(ay), toStart.dotProduct(ax));
        const double half = std::numbers::pi;
        if (colorOf(from) == colorOf(to)) {
            pieces.push_back(new AcDbArc(center, m_normal, radius, angle, angle + half));
            return;
        }
        // When the two elements differ in colour, the cap is split into two quarter arcs.
        pieces.push_back(new AcDbArc(center, m_normal, radius, angle, angle + half / 2.0));
        pieces.push_back(new AcDbArc(center, m_normal, radius, angle + half / 2.0, angle + half));
    };
    // Inner arcs join the second-lowest and second-highest elements. With three elements these
    // would be the same element, giving an arc of zero radius, so at least four are needed.
    const bool inner = elements > 3;
    if (!m_closed) {
        if (flags & AcDbMlineStyle::kStartSquareCap)
            miterLines(miters.front());
        if (flags & AcDbMlineStyle::kStartRoundCap)
            roundCap(miters.front(), top, bottom);
        if (inner && (flags & AcDbMlineStyle::kStartInnerArcs))
            roundCap(miters.front(), order[elements - 2], order[1]);
    }
    // One line per element per pair of miters. For example, three vertices and two elements give 4
    // lines when open and 6 when closed.
    for (std::size_t i = 1; i < miters.size(); ++i)
        for (std::size_t k = 0; k < elements; ++k)
            pieces.push_back(new AcDbLine(miters[i - 1][k], miters[i][k]));
    if (flags & AcDbMlineStyle::kShowMiters)
        for (std::size_t i = m_closed ? 0 : 1; i + 1 < miters.size(); ++i)
            miterLines(miters[i]);
    if (!m_closed) {
        if (flags & AcDbMlineStyle::kEndSquareCap)
            miterLines(miters.back());
        if (flags & AcDbMlineStyle::kEndRoundCap)
            roundCap(miters.back(), bottom, top);
        if (inner && (flags & AcDbMlineStyle::kEndInnerArcs))
            roundCap(miters.back(), order[1], order[elements - 2]);
    }
    // Every piece takes this entity's properties. The new entities are handed to the caller
    // through entitySet.
    for (AcDbEntity* piece : pieces) {
        copyPropertiesTo(*piece);
        entitySet.append(piece);
    }
    return Acad::eOk;
}
