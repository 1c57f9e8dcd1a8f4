// Triangulates one face in its surface's parameter chart. The face's loops
// come as mesh points; the chart unwraps them across the periodic seams,
// joins loops that go once around the surface (and the points a cone or a
// sphere collapses to) into strips cut along a seam, triangulates the
// outlines with their holes, and refines edges inside the face until none
// spans more than one step of angle. A strip without holes is meshed in
// rows instead, which gives even triangles. New points (seams, refinement) are
// added to the mesh; triangles face along the face's outward normal.
#pragma once

#include <array>
#include <stdexcept>
#include <vector>

#include "AcGePoint3d.h"
#include "AcisSurface.h"

class AcisFaceChart
{
  public:
    AcisFaceChart(const AcisSurface& surface, bool reversed, double step, std::vector<AcGePoint3d>& points,
                  std::size_t pointLimit)
        : m_surface(surface), m_reversed(reversed), m_step(step), m_points(points), m_pointLimit(pointLimit)
    {
    }

    // The face's triangles over mesh points; throws std::runtime_error with
    // the reason when the loops do not bound a region of the chart.
    std::vector<std::array<int, 3>> triangulate(const std::vector<std::vector<int>>& loops);

  private:
    struct ChartPoint
    {
        double x = 0.0, y = 0.0;
        int index = 0; // the mesh point
    };
    using Polygon = std::vector<ChartPoint>;
    // A loop once around the chart (x grows along it for a strip's bottom),
    // or the one point a whole side of the chart collapses to.
    struct Line
    {
        Polygon points;
        double level = 0.0;
        bool singular = false;
        bool bottom = false;
    };

    // The chart coordinates (x along the wrapping axis) of a surface point.
    std::array<double, 2> chart(const AcGePoint3d& p) const;
    AcGePoint3d surfacePoint(double x, double y) const;
    bool periodicX() const { return m_surface.periodic(m_swapped ? 1 : 0); }
    bool periodicY() const { return m_surface.periodic(m_swapped ? 0 : 1); }
    bool angularX() const { return m_surface.angular(m_swapped ? 1 : 0); }
    bool angularY() const { return m_surface.angular(m_swapped ? 0 : 1); }
    int addPoint(const AcGePoint3d& p);
    // The loop's corners in the chart, unwrapped; winding counts the turns in x.
    Polygon unwrap(const std::vector<int>& loop, int& windingX, int& windingY, bool& singular) const;
    // The strip between a bottom and a top line, cut along a seam that
    // passes the holes by.
    Polygon strip(const Line& bottom, const Line& top, const std::vector<Polygon>& holes);
    std::vector<Line> pairLines(std::vector<Line> lines);
    // The triangles of a strip in rows across it, one step apart along an
    // angular y, each row a step apart in x (the ends as the lines are).
    std::vector<std::array<int, 3>> grid(const Line& bottom, const Line& top);
    // A line's corners from the one nearest x0, going up in x (ascending)
    // or its way reversed, with the first corner again a period on.
    Polygon row(const Line& line, double x0, bool ascending) const;
    static double yAt(const Polygon& row, double x);
    static void stitch(const Polygon& below, const Polygon& above, std::vector<std::array<int, 3>>& out);
    std::vector<std::array<int, 3>> refine(Polygon points, std::vector<std::array<int, 3>> triangles);
    bool isSingular(const AcGePoint3d& p, double& level) const;

    const AcisSurface& m_surface;
    bool m_reversed;
    double m_step;
    std::vector<AcGePoint3d>& m_points;
    std::size_t m_pointLimit;
    bool m_swapped = false; // x is the surface's v
};
