// Refines a triangulation in a surface chart by longest-edge bisection until
// no edge inside it spans more than one step along an angular axis. Each
// bisection splits the longest edge of both triangles that share it (the
// neighbour's longer edges first), so the triangles stay well shaped and
// the work ends; edges on the outline are never split, so the points a
// face shares with its neighbours stay exactly those given.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

class AcisChartRefinement
{
  public:
    struct Corner
    {
        double x = 0.0, y = 0.0;
        int point = 0; // the mesh point; corners along a collapsed side share one
    };
    // Makes the mesh point of a new corner at chart coordinates.
    using NewPoint = std::function<int(double x, double y)>;

    // angular: whether x and y are angles; step: the largest span allowed
    // along them; scaleY: chart units of y per unit of x for comparing
    // lengths (the radius of a cone along its side).
    AcisChartRefinement(std::vector<Corner>& corners, std::vector<std::array<int, 3>>& triangles,
                        std::array<bool, 2> angular, double step, double scaleY, NewPoint newPoint);

    // Throws std::runtime_error when the work exceeds what the face's size
    // can ask for (data that no real face has).
    void run();

  private:
    static std::uint64_t key(int a, int b);
    double length2(int a, int b) const;
    bool tooLong(int a, int b) const;
    bool needs(int t) const;
    // The corner opposite a triangle's longest edge, as k: edge k..k+1.
    int longest(int t) const;
    int neighbour(int t, int a, int b) const;
    // Splits the edge a-b shared by triangles t (running a to b) and u.
    void bisect(int t, int u, int a, int b);
    void note(int a, int b, int t);
    void replace(int a, int b, int from, int to);

    std::vector<Corner>& m_corners;
    std::vector<std::array<int, 3>>& m_triangles;
    std::array<bool, 2> m_angular;
    double m_step;
    double m_scaleY;
    NewPoint m_newPoint;
    std::unordered_map<std::uint64_t, std::array<int, 2>> m_edges;
    std::vector<int> m_work;
};
