// The lines of a hatch pattern inside its boundary loops, in the plane of
// the hatch. Each pattern line family has an angle, a base point, an offset
// from one line to the next, and dashes (a positive length is a dash, a
// negative one a gap, 0 a dot; none is a continuous line). A line runs
// inside where it has crossed the loops an odd number of times. A loop's
// edges are straight, circular arcs (a bulge per vertex, as polylines have
// them) or elliptic arcs; lines are cut at the exact arcs.
#pragma once

#include <vector>

#include "AcGePoint2d.h"

class ArxHatchPattern
{
  public:
    struct Family
    {
        double angle = 0.0; // radians
        AcGePoint2d base;
        AcGePoint2d offset;
        std::vector<double> dashes;
    };
    struct Segment
    {
        AcGePoint2d start;
        AcGePoint2d end; // equal to start for a dot
    };
    // An elliptic arc: the points center + majorAxis cos t + minorAxis
    // sin t, the minor axis being the major one turned a quarter turn
    // counter-clockwise and scaled by ratio, for t from startParam over
    // sweep (radians, negative clockwise).
    struct EllipseArc
    {
        AcGePoint2d center;
        AcGePoint2d majorAxis;
        double ratio = 0.0; // 0: the edge is not elliptic
        double startParam = 0.0;
        double sweep = 0.0;

        AcGePoint2d pointAt(double param) const;
    };
    struct Loop
    {
        std::vector<AcGePoint2d> vertices;
        // The bulge of the edge from each vertex to the next; empty when
        // every edge is straight.
        std::vector<double> bulges;
        // The elliptic arc of the edge from each vertex to the next, in
        // place of a bulge where its ratio is not 0; empty when none is.
        std::vector<EllipseArc> ellipses;

        double bulgeAt(std::size_t i) const { return i < bulges.size() ? bulges[i] : 0.0; }
        const EllipseArc* ellipseAt(std::size_t i) const
        {
            return i < ellipses.size() && ellipses[i].ratio != 0.0 ? &ellipses[i] : nullptr;
        }
        // The vertices with points along the arcs, so that no chord lies
        // farther than tolerance from its arc.
        std::vector<AcGePoint2d> outline(double tolerance) const;
    };

    // Families closer than this between lines are refused.
    static constexpr double kMinLineDistance = 1e-4;
    // At most this many segments are made.
    static constexpr std::size_t kMaxSegments = 1000000;

    // Appends the pattern's segments; false (with out as it was) when a
    // family has lines too close together, too many segments would be made,
    // or a number is not finite.
    static bool render(const std::vector<Family>& families, const std::vector<Loop>& loops,
                       std::vector<Segment>& out);
};
