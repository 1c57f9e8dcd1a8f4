// Triangulates a polygon with holes in the plane by ear clipping, each hole
// first joined to the outline by a bridge to a vertex it can see. Every
// corner given is used and no corner is added, so triangles that meet a
// neighbour along the outline share its corners exactly.
#pragma once

#include <array>
#include <vector>

class AcisPolygonTriangulator
{
  public:
    struct Point
    {
        double x = 0.0, y = 0.0;
    };

    // The outline counter-clockwise, each hole clockwise (a loop with fewer
    // than three corners is passed over). Triangles are counter-clockwise,
    // as indices into the corners of the outline followed by those of the
    // holes in order.
    static std::vector<std::array<int, 3>> triangulate(const std::vector<Point>& outline,
                                                       const std::vector<std::vector<Point>>& holes);

    // Twice the signed area: positive for a counter-clockwise loop.
    static double area2(const std::vector<Point>& loop);
};
