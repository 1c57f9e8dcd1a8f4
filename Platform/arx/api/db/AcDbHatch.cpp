/*
 * Implements the hatch entity: its boundary loops, its fill as solid or as pattern line families,
 * reading and writing a DXF HATCH, and exploding into solids, lines or points. Reading walks the
 * entity's group list with one shared index: readLoops consumes the boundary paths from the first
 * group 92 on and leaves the index after them, and readFamilies scans on from there for the
 * pattern lines. Edge paths are turned into the same Loop form as polyline paths, with one vertex,
 * bulge and elliptic arc per corner, and writing chooses between polyline and edge paths from that
 * form. explode selects loops by hatch style, then triangulates a single solid loop, cuts several
 * into even-odd trapezoids, or renders the pattern lines.
 */
#include "AcDbHatch.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <numbers>

#include "AcDbLine.h"
#include "AcDbPoint.h"
#include "AcDbSolid.h"
#include "ArxBulge.h"
#include "ArxKeptEntity.h"
#include "DxfDrawingReader.h"
#include "DxfDrawingWriter.h"
#include "Utf8.h"

ARX_DEFINE_MEMBERS(AcDbHatch, AcDbEntity, L"HATCH")

namespace {

double cross(const AcGePoint2d& o, const AcGePoint2d& a, const AcGePoint2d& b)
{
    // This is twice the signed area of the triangle o, a, b: positive when a to b turns
    // counter-clockwise around o.
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Splits a simple polygon into triangles by cutting off ears, as corner
// index triples.
std::vector<std::size_t> triangulate(const std::vector<AcGePoint2d>& loop)
{
    // left holds the corner indices not yet cut off, in loop order.
    std::vector<std::size_t> left(loop.size());
    for (std::size_t i = 0; i < left.size(); ++i)
        left[i] = i;
    // The shoelace sum's sign gives the loop's orientation; multiplying by turn makes the
    // convexity and containment tests work for either orientation.
    double area = 0.0;
    for (std::size_t i = 0; i < loop.size(); ++i)
        area += cross(AcGePoint2d(), loop[i], loop[(i + 1) % loop.size()]);
    const double turn = area < 0.0 ? -1.0 : 1.0;
    std::vector<std::size_t> triangles;
    while (left.size() > 3) {
        const std::size_t n = left.size();
        bool cut = false;
        for (std::size_t i = 0; i < n && !cut; ++i) {
            const std::size_t a = left[(i + n - 1) % n], b = left[i], c = left[(i + 1) % n];
            // Reflex and collinear corners cannot be ears.
            if (turn * cross(loop[a], loop[b], loop[c]) <= 0.0)
                continue;
            bool empty = true;
            for (std::size_t k = 0; k < n && empty; ++k) {
                const std::size_t p = left[k];
                if (p == a || p == b || p == c)
                    continue;
                // Any remaining corner inside or on the candidate triangle blocks the ear.
                empty = !(turn * cross(loop[a], loop[b], loop[p]) >= 0.0 &&
                          turn * cross(loop[b], loop[c], loop[p]) >= 0.0 &&
                          turn * cross(loop[c], loop[a], loop[p]) >= 0.0);
            }
            if (!empty)
                continue;
            triangles.insert(triangles.end(), {a, b, c});
            // Removing the tip b at position i shortens left; cut ends the scan so that the
            // indices are recomputed for the new size.
            left.erase(left.begin() + static_cast<std::ptrdiff_t>(i));
            cut = true;
        }
        if (!cut) // not a simple polygon: the rest is fanned
            break;
    }
    // The last three corners form the final triangle. A square, for example, yields one ear and
    // then this triangle, six indices in all. Fewer than three corners give nothing.
    for (std::size_t i = 1; i + 1 < left.size(); ++i)
        triangles.insert(triangles.end(), {left[0], left[i], left[i + 1]});
    return triangles;
}

// The area inside an odd number of loops (holes and islands alternate, as
// the hatch style asks) as trapezoids between consecutive corner heights:
// bottom left, bottom right, top left, top right.
std::vector<std::array<AcGePoint2d, 4>> evenOddTrapezoids(const std::vector<std::vector<AcGePoint2d>>& loops)
{
    struct Edge
    {
        AcGePoint2d low, high;
        // Horizontal edges are never stored, so high.y - low.y is never zero here.
        double xAt(double y) const { return low.x + (high.x - low.x) * (y - low.y) / (high.y - low.y); }
    };
    std::vector<Edge> edges;
    std::vector<double> heights;
    for (const std::vector<AcGePoint2d>& loop : loops)
        for (std::size_t i = 0; i < loop.size(); ++i) {
            const AcGePoint2d& a = loop[i];
            const AcGePoint2d& b = loop[(i + 1) % loop.size()];
            // Every corner height becomes a band boundary, so within a band no stored edge starts
            // or ends.
            heights.push_back(a.y);
            if (a.y != b.y)
                edges.push_back(a.y < b.y ? Edge{a, b} : Edge{b, a});
        }
    std::sort(heights.begin(), heights.end());
    heights.erase(std::unique(heights.begin(), heights.end()), heights.end());
    // Sorting by lower end lets the sweep below add edges with a single forward index as the bands
    // climb.
    std::sort(edges.begin(), edges.end(), [](const Edge& a, const Edge& b) { return a.low.y < b.low.y; });

    std::vector<std::array<AcGePoint2d, 4>> pieces;
    std::vector<const Edge*> active;
    std::size_t next = 0;
    for (std::size_t h = 0; h + 1 < heights.size(); ++h) {
        const double bottom = heights[h], top = heights[h + 1], middle = (bottom + top) / 2.0;
        // Edges that end at or below the band's bottom leave the active set.
        std::erase_if(active, [bottom](const Edge* e) { return e->high.y <= bottom; });
        // Edges starting at or below the bottom and reaching above it join; edges that only touch
        // the bottom from below never do.
        for (; next < edges.size() && edges[next].low.y <= bottom; ++next)
            if (edges[next].high.y > bottom)
                active.push_back(&edges[next]);
        // Ordered by x at mid-band, pairs 0–1, 2–3 and so on bound the inside under the even-odd
        // rule. A 2×2 square with a centred 1×1 hole gives heights 0, 0.5, 1.5, 2, and the middle
        // band has four edges, so two trapezoids.
        std::sort(active.begin(), active.end(),
                  [middle](const Edge* a, const Edge* b) { return a->xAt(middle) < b->xAt(middle); });
        // An empty result means the limit was passed; explode treats empty as failure.
        if (pieces.size() + active.size() / 2 > AcDbHatch::kMaxFillPieces)
            return {};
        // With an odd count, the last edge is left unpaired.
        for (std::size_t k = 0; k + 1 < active.size(); k += 2) {
            const Edge& left = *active[k];
            const Edge& right = *active[k + 1];
            pieces.push_back({AcGePoint2d(left.xAt(bottom), bottom), AcGePoint2d(right.xAt(bottom), bottom),
                              AcGePoint2d(left.xAt(top), top), AcGePoint2d(right.xAt(top), top)});
        }
    }
    return pieces;
}

bool samePoint(const AcGePoint2d& a, const AcGePoint2d& b)
{
    // The tolerance grows with the coordinates: at x = 1000 it is 1e-6, while near the origin it
    // is 1e-9.
    return std::hypot(a.x - b.x, a.y - b.y) <= 1e-9 * std::max({1.0, std::abs(a.x), std::abs(a.y)});
}

// An edge of an edge path: from start to end, straight or by an arc of
// this bulge.
struct PathEdge
{
    AcGePoint2d start, end;
    double bulge = 0.0;
    ArxHatchPattern::EllipseArc ellipse;
};

// The parameter of an ellipse's point at an angle from its major axis.
double paramAt(double ratio, double angle)
{
    // For a positive ratio this equals atan2(sin, ratio·cos) and lies in (-π, π].
    return std::atan2(std::sin(angle) / ratio, std::cos(angle));
}

// An elliptic arc edge (center, major axis, ratio, start and end angles in
// degrees, counter-clockwise or not). A clockwise arc runs from 360 minus
// its start angle back to 360 minus its end angle.
void appendEllipse(const AcGePoint2d& c, const AcGePoint2d& major, double ratio, double startDeg, double endDeg,
                   bool ccw, std::vector<PathEdge>& edges)
{
    // A clockwise arc is reflected: start 30 and end 90 give from 270° and to 330°.
    const double from = (ccw ? startDeg : 360.0 - endDeg) * std::numbers::pi / 180.0;
    const double to = (ccw ? endDeg : 360.0 - startDeg) * std::numbers::pi / 180.0;
    ArxHatchPattern::EllipseArc e{c, major, ratio, paramAt(ratio, from), 0.0};
    // Angles equal modulo 360, such as 0 and 360, mean the whole ellipse.
    if (std::fmod(endDeg - startDeg, 360.0) == 0.0) {
        e.sweep = 2.0 * std::numbers::pi;
    } else {
        // fmod can be negative, so one turn is added, giving a sweep in (0, 2π].
        e.sweep = std::fmod(paramAt(ratio, to) - e.startParam, 2.0 * std::numbers::pi);
        if (e.sweep <= 0.0)
            e.sweep += 2.0 * std::numbers::pi;
    }
    // Reversal starts at the far end and runs back, so the arc goes clockwise between the
    // reflected angles.
    if (!ccw) {
        e.startParam += e.sweep;
        e.sweep = -e.sweep;
    }
    edges.push_back({e.pointAt(e.startParam), e.pointAt(e.startParam + e.sweep), 0.0, e});
}

// A circular arc edge (center, radius, start and end angles in degrees,
// counter-clockwise or not) as one or two bulged edges, each of less than a
// full turn. Clockwise arcs are stored with their angles negated.
void appendArc(const AcGePoint2d& c, double r, double startDeg, double endDeg, bool ccw,
               std::vector<PathEdge>& edges)
{
    // The sweep lands in (0, 360], and equal angles give a full circle. For a start of 350 and an
    // end of 10: fmod(-340, 360) = -340, plus 360 = 20.
    double sweep = std::fmod(endDeg - startDeg, 360.0);
    if (sweep <= 0.0)
        sweep += 360.0;
    const double start = (ccw ? startDeg : -startDeg) * std::numbers::pi / 180.0;
    sweep *= (ccw ? 1.0 : -1.0) * std::numbers::pi / 180.0;
    const auto at = [&](double angle) { return AcGePoint2d(c.x + r * std::cos(angle), c.y + r * std::sin(angle)); };
    // Splitting any sweep over half a turn keeps each bulge tan(sweep/4) at or below 1. A 270° arc
    // becomes two 135° edges with bulge about 0.668; a full circle becomes two half circles with
    // bulge 1.
    const int parts = std::abs(sweep) > std::numbers::pi ? 2 : 1;
    for (int k = 0; k < parts; ++k) {
        const double from = start + sweep * k / parts;
        edges.push_back({at(from), at(from + sweep / parts), std::tan(sweep / parts / 4.0)});
    }
}

// The edges of an edge path chained into vertices and bulges: an edge met
// end first is turned round, and a gap between edges is closed straight.
void chain(std::vector<PathEdge>& edges, ArxHatchPattern::Loop& loop)
{
    // add keeps the three per-corner lists in step: one vertex, bulge and elliptic arc for each
    // corner.
    const auto add = [&loop](const AcGePoint2d& p, double bulge, const ArxHatchPattern::EllipseArc& e) {
        loop.vertices.push_back(p);
        loop.bulges.push_back(bulge);
        loop.ellipses.push_back(e);
    };
    for (std::size_t k = 0; k < edges.size(); ++k) {
        PathEdge& e = edges[k];
        if (k > 0) {
            const AcGePoint2d& last = edges[k - 1].end;
            // An edge whose end, not its start, meets the previous end is turned round: its points
            // swap, its bulge changes sign, and its elliptic arc starts at its far end with the
            // sweep negated.
            if (!samePoint(e.start, last) && samePoint(e.end, last)) {
                std::swap(e.start, e.end);
                e.bulge = -e.bulge;
                e.ellipse.startParam += e.ellipse.sweep;
                e.ellipse.sweep = -e.ellipse.sweep;
            }
            // A gap becomes a straight edge, recorded as a corner at the previous end with bulge
            // 0.
            if (!samePoint(e.start, last))
                add(last, 0.0, {});
        }
        add(e.start, e.bulge, e.ellipse);
    }
    // When the last edge does not return to the first start, a corner at its end makes the closing
    // edge straight.
    if (!edges.empty() && !samePoint(edges.back().end, edges.front().start))
        add(edges.back().end, 0.0, {});
}

// Reads the boundary paths of a HATCH: polyline paths, with or without
// bulges, and edge paths of line, circular and elliptic arc edges. False when a path
// has other edges or bounds nothing.
bool readLoops(std::span<const DxfGroup> groups, std::size_t& i, AcDbHatch& hatch)
{
    // i is shared with readHatch, which uses where this loop stops to find the pattern lines.
    while (i < groups.size() && groups[i].code != 92)
        ++i;
    bool supported = true;
    while (i < groups.size() && groups[i].code == 92) {
        // Each group 92 starts a path, and its flags select the polyline or edge form.
        const long long flags = groups[i++].integer();
        const bool polyline = (flags & AcDbHatch::kPolyline) != 0;
        ArxHatchPattern::Loop loop;
        std::vector<AcGePoint2d>& vertices = loop.vertices;
        std::vector<double>& bulges = loop.bulges;
        std::vector<PathEdge> edges;
        // The edge being read: its type and its values by group code.
        long long edgeType = 0;
        // Codes an edge does not give read as 0 through value below.
        std::map<int, double> values;
        // endEdge turns the collected values into an edge: type 1 a line, type 2 a circular arc,
        // type 3 an elliptic arc. A missing 73 means counter-clockwise. Type 0 means no edge has
        // been started. Any other type, or an arc with no valid radius or axis, makes the result
        // false.
        const auto endEdge = [&] {
            const auto value = [&](int code) { return values.count(code) ? values[code] : 0.0; };
            const AcGePoint2d first(value(10), value(20));
            if (edgeType == 1)
                edges.push_back({first, AcGePoint2d(value(11), value(21))});
            else if (edgeType == 2 && value(40) > 0.0 && std::isfinite(value(40)))
                appendArc(first, value(40), value(50), value(51), !values.count(73) || value(73) != 0.0, edges);
            else if (edgeType == 3 && value(40) > 0.0 && std::isfinite(value(40)) &&
                     std::hypot(value(11), value(21)) > 0.0)
                appendEllipse(first, AcGePoint2d(value(11), value(21)), value(40), value(50), value(51),
                              !values.count(73) || value(73) != 0.0, edges);
            else if (edgeType != 0)
                supported = false;
            values.clear();
        };
        // A path ends at its count of source objects (97) and their handles (330).
        for (; i < groups.size() && groups[i].code != 97; ++i) {
            const DxfGroup& g = groups[i];
            // In a polyline path, 10 starts a corner with bulge 0, 20 sets its y and 42 its bulge;
            // other codes, such as the 72 flag, are passed over.
            if (polyline) {
                if (g.code == 10) {
                    vertices.emplace_back(g.real(), 0.0);
                    bulges.push_back(0.0);
                } else if (g.code == 20 && !vertices.empty()) {
                    vertices.back().y = g.real();
                } else if (g.code == 42 && !bulges.empty()) {
                    bulges.back() = g.real();
                }
            } else if (g.code == 72) {
                // Code 72 ends the previous edge and starts the next, so the values gathered so
                // far belong to the previous edge.
                endEdge();
                edgeType = g.integer();
            } else if (g.code == 10 || g.code == 20 || g.code == 11 || g.code == 21 || g.code == 40 ||
                       g.code == 50 || g.code == 51 || g.code == 73) {
                values[g.code] = g.real();
            }
        }
        if (!polyline) {
            // The path's last edge ends at group 97 and is only emitted here.
            endEdge();
            chain(edges, loop);
        }
        // The source-object count and handles are passed over, so i stops on the next path's 92 or
        // on whatever follows the paths.
        while (i < groups.size() && (groups[i].code == 97 || groups[i].code == 330))
            ++i;
        // A closing corner that repeats the first one is dropped with its bulge and, for an edge
        // path, its elliptic arc.
        if (vertices.size() > 1 && samePoint(vertices.back(), vertices.front())) {
            vertices.pop_back();
            bulges.pop_back();
            if (!loop.ellipses.empty())
                loop.ellipses.pop_back();
        }
        // A rejected loop, for instance one with too few corners, makes the result false, but
        // reading carries on so that i still ends after all paths.
        if (hatch.appendLoop(static_cast<Adesk::Int32>(flags), loop) != Acad::eOk)
            supported = false;
    }
    return supported;
}

// Reads the pattern line families that follow group 78.
std::vector<ArxHatchPattern::Family> readFamilies(std::span<const DxfGroup> groups, std::size_t i)
{
    std::vector<ArxHatchPattern::Family> families;
    // The scan starts where readLoops stopped.
    while (i < groups.size() && groups[i].code != 78)
        ++i;
    for (; i < groups.size(); ++i) {
        const DxfGroup& g = groups[i];
        // Code 53 starts a family and converts its angle from degrees; codes before the first 53
        // are passed over, and the dash count 79 is not read because dashes are collected one per
        // 49.
        if (g.code == 53)
            families.push_back({g.real() * std::numbers::pi / 180.0, {}, {}, {}});
        else if (families.empty())
            continue;
        else if (g.code == 43)
            families.back().base.x = g.real();
        else if (g.code == 44)
            families.back().base.y = g.real();
        else if (g.code == 45)
            families.back().offset.x = g.real();
        else if (g.code == 46)
            families.back().offset.y = g.real();
        else if (g.code == 49)
            families.back().dashes.push_back(g.real());
        else if (g.code == 47 || g.code == 98)
            break;
    }
    return families;
}

std::unique_ptr<AcDbEntity> readHatch(const DxfEntityGroups& e, DxfDrawingReader& reader)
{
    auto hatch = reader.make<AcDbHatch>();
    hatch->setNormal(e.extrusion());
    hatch->setElevation(e.real(30));
    hatch->setHatchStyle(static_cast<AcDbHatch::HatchStyle>(e.integerIn(75, 0, 0, 2)));
    const std::span<const DxfGroup> groups = e.groups();
    std::size_t i = 0;
    const std::string where = "line " + std::to_string(e.line()) + ": HATCH " + std::string(e.handle());
    // On false the hatch built so far is dropped, and the entity is kept with its groups
    // unchanged.
    if (!readLoops(groups, i, *hatch)) {
        // Not lost: written back as read.
        reader.warn(where + " has a boundary with splines or too few corners (not modelled); "
                            "kept as read");
        return reader.make<ArxKeptEntity>(e);
    }
    if (hatch->numLoops() == 0) {
        reader.warn(where + " has no boundary; skipped");
        return nullptr;
    }
    // Solid fill and pattern lines are mutually exclusive; readFamilies runs only for pattern
    // hatches.
    if (e.integer(70, 0) == 1)
        hatch->setSolidFill();
    else
        hatch->setPatternLines(readFamilies(groups, i));
    const std::wstring name = Utf8::Decode(e.text(2));
    // Pattern type is clamped to 0–2. An empty name becomes SOLID or _USER according to the fill,
    // the angle is converted from degrees, and the scale defaults to 1.
    hatch->setPatternDefinition(
        static_cast<AcDbHatch::HatchPatternType>(std::clamp(e.integer(76, 0), 0ll, 2ll)),
        name.empty() ? (hatch->isSolidFill() ? L"SOLID" : L"_USER") : name.c_str(),
        e.real(52) * std::numbers::pi / 180.0, e.real(41, 1.0), e.integer(77, 0) != 0);
    return hatch;
}

// A loop as a closed polyline path, with its bulges if it has any.
void writePolylinePath(Adesk::Int32 type, const std::vector<AcGePoint2d>& loop, const std::vector<double>& bulges,
                       DxfGroupWriter& out)
{
    // The polyline bit is forced on, so the reader treats the path as a polyline; 72 tells whether
    // bulges follow and 73 marks the path closed.
    out.integer(92, type | AcDbHatch::kPolyline);
    out.integer(72, bulges.empty() ? 0 : 1);
    out.integer(73, 1);
    out.integer(93, static_cast<long long>(loop.size()));
    for (std::size_t k = 0; k < loop.size(); ++k) {
        out.real(10, loop[k].x);
        out.real(20, loop[k].y);
        if (!bulges.empty())
            out.real(42, bulges[k]);
    }
}

// An elliptic arc edge; a clockwise one with its angles as they are read
// (see appendEllipse).
void writeEllipse(const ArxHatchPattern::EllipseArc& e, DxfGroupWriter& out)
{
    // The arc counter-clockwise, as angles from the major axis.
    const double from = e.sweep < 0.0 ? e.startParam + e.sweep : e.startParam;
    // This converts a parameter to an angle: atan2(ratio·sin, cos), in degrees.
    const double angle = std::atan2(e.ratio * std::sin(from), std::cos(from)) * 180.0 / std::numbers::pi;
    double extent = 360.0;
    // Sweeps within 1e-12 of a full turn are written as 360; otherwise the extent is the angle
    // difference brought into (0, 360].
    if (std::abs(e.sweep) < 2.0 * std::numbers::pi - 1e-12) {
        const double to = from + std::abs(e.sweep);
        extent = std::fmod(std::atan2(e.ratio * std::sin(to), std::cos(to)) * 180.0 / std::numbers::pi - angle, 360.0);
        if (extent <= 0.0)
            extent += 360.0;
    }
    const bool ccw = e.sweep > 0.0;
    out.integer(72, 3);
    out.real(10, e.center.x);
    out.real(20, e.center.y);
    out.real(11, e.majorAxis.x);
    out.real(21, e.majorAxis.y);
    out.real(40, e.ratio);
    // A clockwise arc is written reflected, so that appendEllipse reflects it back:
    // counter-clockwise angle 270 with extent 60 is written as 30 and 90.
    out.real(50, ccw ? angle : 360.0 - angle - extent);
    out.real(51, ccw ? angle + extent : 360.0 - angle);
    out.integer(73, ccw ? 1 : 0);
}

// A loop read as an edge path written back as one: line edges, arc edges
// (clockwise ones with their angles negated) and elliptic arc edges. The
// two halves an arc of more than half a turn was read into are written as
// that arc.
void writeEdgePath(Adesk::Int32 type, const ArxHatchPattern::Loop& path, DxfGroupWriter& out)
{
    const std::vector<AcGePoint2d>& loop = path.vertices;
    // halves finds two neighbouring edges with the same bulge of magnitude about 1 or more and the
    // same centre, such as the two half circles appendArc makes of a full circle.
    const auto halves = [&](std::size_t k) {
        const std::size_t next = k + 1;
        const double bulge = path.bulgeAt(k);
        return next < loop.size() && std::abs(bulge) > 1.0 - 1e-12 && path.bulgeAt(next) == bulge &&
               samePoint(ArxBulge(loop[k], loop[next], bulge).center(),
                         ArxBulge(loop[next], loop[(k + 2) % loop.size()], bulge).center());
    };
    // The count must match the loop below, which writes each such pair as one edge and skips its
    // second corner.
    std::size_t edges = loop.size();
    for (std::size_t k = 0; k < loop.size(); ++k)
        if (halves(k))
            --edges, ++k;
    // Clearing the polyline bit marks this as an edge path for the reader.
    out.integer(92, type & ~AcDbHatch::kPolyline);
    out.integer(93, static_cast<long long>(edges));
    for (std::size_t k = 0; k < loop.size(); ++k) {
        const AcGePoint2d& a = loop[k];
        const AcGePoint2d& b = loop[(k + 1) % loop.size()];
        const double bulge = path.bulgeAt(k);
        // An elliptic arc takes priority over the bulge for its corner.
        if (const ArxHatchPattern::EllipseArc* e = path.ellipseAt(k)) {
            writeEllipse(*e, out);
            continue;
        }
        if (bulge == 0.0) {
            out.integer(72, 1);
            out.real(10, a.x);
            out.real(20, a.y);
            out.real(11, b.x);
            out.real(21, b.y);
            continue;
        }
        const ArxBulge arc(a, b, bulge);
        const AcGePoint2d c = arc.center();
        const bool ccw = bulge > 0.0;
        // A clockwise arc's start angle is negated, as appendArc reads it; a clockwise arc
        // starting straight above the centre is written with 50 = -90.
        const double start = std::atan2(a.y - c.y, a.x - c.x) * 180.0 / std::numbers::pi * (ccw ? 1.0 : -1.0);
        out.integer(72, 2);
        out.real(10, c.x);
        out.real(20, c.y);
        out.real(40, arc.radius());
        out.real(50, start);
        // For a merged pair, the extent doubles and ++k passes over the second half.
        const double turns = halves(k) ? (++k, 2.0) : 1.0;
        out.real(51, start + turns * std::abs(arc.sweep()) * 180.0 / std::numbers::pi);
        out.integer(73, ccw ? 1 : 0);
    }
}

// Loops as closed polyline or edge paths; the pattern as its line families.
void writeHatch(const AcDbEntity& entity, DxfDrawingWriter& w)
{
    const auto& hatch = static_cast<const AcDbHatch&>(entity);
    DxfGroupWriter& out = w.out();
    out.text(100, "AcDbHatch");
    // The elevation travels as the z of point 10.
    out.point(10, AcGePoint3d(0.0, 0.0, hatch.elevation()));
    out.vector(210, hatch.normal());
    out.text(2, std::wstring_view(hatch.patternName()));
    out.integer(70, hatch.isSolidFill() ? 1 : 0);
    out.integer(71, 0);
    out.integer(91, hatch.numLoops());
    for (int i = 0; i < hatch.numLoops(); ++i) {
        const ArxHatchPattern::Loop& loop = hatch.loopEdgesAt(i);
        const Adesk::Int32 type = hatch.loopTypeAt(i);
        // An edge path is needed for elliptic arcs, and for bulges on a loop whose type lacks the
        // polyline bit; every other loop is written as a polyline path.
        if (!loop.ellipses.empty() || (!loop.bulges.empty() && !(type & AcDbHatch::kPolyline)))
            writeEdgePath(type, loop, out);
        else
            writePolylinePath(type, loop.vertices, loop.bulges, out);
        // No source objects are written; the reader passes over 97 and 330 anyway.
        out.integer(97, 0);
    }
    out.integer(75, hatch.hatchStyle());
    out.integer(76, hatch.patternType());
    // Pattern groups are written only for pattern fills; 78 precedes the families, which is where
    // readFamilies starts.
    if (!hatch.isSolidFill()) {
        out.real(52, hatch.patternAngle() * 180.0 / std::numbers::pi);
        out.real(41, hatch.patternScale());
        out.integer(77, hatch.patternDouble() ? 1 : 0);
        out.integer(78, static_cast<long long>(hatch.patternLines().size()));
        for (const ArxHatchPattern::Family& family : hatch.patternLines()) {
            out.real(53, family.angle * 180.0 / std::numbers::pi);
            out.real(43, family.base.x);
            out.real(44, family.base.y);
            out.real(45, family.offset.x);
            out.real(46, family.offset.y);
            out.integer(79, static_cast<long long>(family.dashes.size()));
            for (double dash : family.dashes)
                out.real(49, dash);
        }
    }
    // A seed count of 0 closes the entity, and also stops readFamilies.
    out.integer(98, 0);
}

const bool kRegistered = DxfDrawingReader::registerEntityReader("HATCH", readHatch) &&
                         DxfDrawingWriter::registerEntityWriter(AcDbHatch::desc(), writeHatch);

} // namespace

Acad::ErrorStatus AcDbHatch::appendLoop(Adesk::Int32 loopType, const std::vector<AcGePoint2d>& vertices,
                                        const std::vector<double>& bulges)
{
    // A loop built from points and bulges carries no elliptic arcs.
    return appendLoop(loopType, ArxHatchPattern::Loop{vertices, bulges, {}});
}

Acad::ErrorStatus AcDbHatch::appendLoop(Adesk::Int32 loopType, const ArxHatchPattern::Loop& loop)
{
    if (Acad::ErrorStatus es = assertWriteEnabled(); es != Acad::eOk)
        return es;
    const std::size_t n = loop.vertices.size();
    // Each per-corner list must be empty or exactly as long as the vertices.
    if ((!loop.bulges.empty() && loop.bulges.size() != n) || (!loop.ellipses.empty() && loop.ellipses.size() != n))
        return Acad::eInvalidInput;
    // Bulges and ellipses are copied only when they matter, so an all-zero bulge list is dropped,
    // and writeHatch then writes a polyline path without 42 groups.
    ArxHatchPattern::Loop kept{loop.vertices, {}, {}};
    for (const AcGePoint2d& p : loop.vertices)
        if (!std::isfinite(p.x) || !std::isfinite(p.y))
            return Acad::eInvalidInput;
    bool curved = false, elliptic = false;
    for (double b : loop.bulges) {
        if (!std::isfinite(b))
            return Acad::eInvalidInput;
        curved = curved || b != 0.0;
    }
    for (const ArxHatchPattern::EllipseArc& e : loop.ellipses) {
        // A ratio of 0 marks a corner whose edge is not elliptic, so it is not checked and does
        // not count as elliptic.
        if (e.ratio == 0.0)
            continue;
        // At most a full turn, from a start within a turn or so of 0, so
        // that the arc's steps stay exact.
        if (!(e.ratio > 0.0 && e.ratio <= 1.0) || !(std::abs(e.startParam) <= 8.0 * std::numbers::pi) ||
            !(std::abs(e.sweep) <= 2.0 * std::numbers::pi + 1e-9) ||
            !std::isfinite(e.center.x) || !std::isfinite(e.center.y) ||
            !(std::hypot(e.majorAxis.x, e.majorAxis.y) > 0.0 && std::isfinite(e.majorAxis.x + e.majorAxis.y)))
            return Acad::eInvalidInput;
        elliptic = true;
    }
    // Three corners bound an area, or two joined by an arc, or one by an
    // ellipse.
    if (n < (elliptic ? 1u : curved ? 2u : 3u))
        return Acad::eInvalidInput;
    if (curved)
        kept.bulges = loop.bulges;
    if (elliptic)
        kept.ellipses = loop.ellipses;
    // Nothing is stored until every check has passed.
    m_loops.push_back({loopType, kept});
    return Acad::eOk;
}

Acad::ErrorStatus AcDbHatch::setPattern(bool solid, const std::vector<ArxHatchPattern::Family>& families)
{
    if (Acad::ErrorStatus es = assertWriteEnabled(); es != Acad::eOk)
        return es;
    m_solidFill = solid;
    m_families = families;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbHatch::setPatternDefinition(HatchPatternType type, const ACHAR* name, double angle,
                                                  double scale, bool crossed)
{
    // The inputs are checked before write access; only finiteness is required of the angle and
    // scale.
    if (!name || !*name || !std::isfinite(angle) || !std::isfinite(scale))
        return Acad::eInvalidInput;
    if (Acad::ErrorStatus es = assertWriteEnabled(); es != Acad::eOk)
        return es;
    m_patternType = type;
    m_patternName = name;
    m_patternAngle = angle;
    m_patternScale = scale;
    m_patternDouble = crossed;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbHatch::setNormal(const AcGeVector3d& normal)
{
    return setUnitVector(m_normal, normal);
}

std::vector<ArxHatchPattern::Loop> AcDbHatch::boundary() const
{
    std::vector<ArxHatchPattern::Loop> loops;
    for (const Loop& loop : m_loops) {
        // Text box loops never bound the fill. The normal style keeps every other loop, the outer
        // style adds outermost loops to external ones, and any other style keeps only external
        // loops.
        if (loop.type & kTextbox)
            continue;
        const bool external = (loop.type & kExternal) != 0;
        const bool outermost = (loop.type & kOutermost) != 0;
        if (m_style == kNormal || external || (m_style == kOuter && outermost))
            loops.push_back(loop.boundary);
    }
    return loops;
}

AcGePoint3d AcDbHatch::toWorld(const AcGePoint2d& p) const
{
    // Plane points sit at the elevation and are carried to world space by the normal.
    return DxfEntityGroups::toWorld(AcGePoint3d(p.x, p.y, m_elevation), m_normal);
}

Acad::ErrorStatus AcDbHatch::explode(AcDbVoidPtrArray& entitySet) const
{
    const std::vector<ArxHatchPattern::Loop> loops = boundary();
    // Every failing return below comes before any piece is allocated, so entitySet is untouched on
    // failure.
    if (loops.empty())
        return Acad::eInvalidInput;
    std::vector<AcDbEntity*> pieces;
    if (m_solidFill) {
        // Arcs are followed to a ten-thousandth of the boundary's size.
        double low = HUGE_VAL, high = -HUGE_VAL;
        for (const ArxHatchPattern::Loop& loop : loops)
            for (std::size_t k = 0; k < loop.vertices.size(); ++k) {
                const AcGePoint2d& p = loop.vertices[k];
                const ArxHatchPattern::EllipseArc* e = loop.ellipseAt(k);
                // An elliptic edge's corner is widened by its major radius, so the box covers the
                // whole arc.
                const double reach = e ? std::hypot(e->majorAxis.x, e->majorAxis.y) : 0.0;
                low = std::min({low, p.x - reach, p.y - reach});
                high = std::max({high, p.x + reach, p.y + reach});
            }
        std::vector<std::vector<AcGePoint2d>> outlines;
        std::size_t corners = 0;
        for (const ArxHatchPattern::Loop& loop : loops) {
            // A box from -50 to 50 gives a step tolerance of 0.01.
            outlines.push_back(loop.outline((high - low) * 1e-4));
            corners += outlines.back().size();
        }
        if (corners > kMaxFillCorners)
            return Acad::eInvalidInput;
        // One loop is cut into triangles; several bound islands and holes.
        if (loops.size() > 1) {
            const std::vector<std::array<AcGePoint2d, 4>> trapezoids = evenOddTrapezoids(outlines);
            if (trapezoids.empty())
                return Acad::eInvalidInput;
            for (const std::array<AcGePoint2d, 4>& t : trapezoids)
                pieces.push_back(new AcDbSolid(toWorld(t[0]), toWorld(t[1]), toWorld(t[2]), toWorld(t[3])));
        } else {
            const std::vector<AcGePoint2d>& loop = outlines.front();
            const std::vector<std::size_t> corners = triangulate(loop);
            for (std::size_t k = 0; k + 2 < corners.size(); k += 3) {
                // A triangle becomes a solid whose third corner is repeated as the fourth.
                const AcGePoint3d c = toWorld(loop[corners[k + 2]]);
                pieces.push_back(
                    new AcDbSolid(toWorld(loop[corners[k]]), toWorld(loop[corners[k + 1]]), c, c));
            }
        }
    } else {
        std::vector<ArxHatchPattern::Segment> segments;
        if (!ArxHatchPattern::render(m_families, loops, segments))
            return Acad::eInvalidInput;
        pieces.reserve(segments.size());
        for (const ArxHatchPattern::Segment& s : segments) {
            const AcGePoint3d start = toWorld(s.start);
            // A segment of zero length, as a dot in a dash pattern produces, becomes a point.
            if (s.start.x == s.end.x && s.start.y == s.end.y)
                pieces.push_back(new AcDbPoint(start));
            else
                pieces.push_back(new AcDbLine(start, toWorld(s.end)));
        }
    }
    for (AcDbEntity* piece : pieces) {
        // Properties are copied only once all pieces exist; each piece then goes to the caller,
        // who owns it.
        copyPropertiesTo(*piece);
        entitySet.append(piece);
    }
    return Acad::eOk;
}
