// Meshes an ACIS body into one triangle mesh per lump, in the body's own
// coordinates. Each edge is sampled once and its points are shared by the
// faces on both sides, so a closed shell gives a closed mesh; triangles face
// away from the material. Plane faces are triangulated from their loops
// (holes included); curved faces in their parameter chart, from the loops
// and the chart's seams, then refined until no triangle edge spans more
// than one step of a circle sampled with n points.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "AcisBody.h"

class AcisFaceter
{
  public:
    struct Mesh
    {
        std::vector<AcGePoint3d> points;
        std::vector<std::array<int, 3>> triangles;
    };

    // The meshes with n points per full circle (n >= 3), or nothing with the
    // reason in error (a face the chart cannot hold, too many triangles).
    static std::optional<std::vector<Mesh>> facet(const AcisBody& body, int n, std::string& error);

  private:
    AcisFaceter(const AcisBody& body, int n, Mesh& mesh) : m_body(body), m_n(n), m_mesh(mesh) {}

    void facetFace(const AcisBody::Face& face);
    int vertexPoint(int vertex);
    // The mesh points inside an edge, from its start to its end.
    const std::vector<int>& edgeSamples(int edge);
    // The loop's mesh points in order, each coedge from its start.
    std::vector<int> loopPoints(const AcisBody::Loop& loop);
    int addPoint(const AcGePoint3d& p);

    const AcisBody& m_body;
    int m_n;
    Mesh& m_mesh;
    double m_step = 0.0; // radians between samples
    std::unordered_map<int, int> m_vertexPoints;
    std::unordered_map<int, std::vector<int>> m_edgeSamples;
};
