// Writes the host's modeler bodies as an ACIS SAT text file (format version
// 4.0): one body per modeler body added, each one lump and one shell of
// planar triangular faces from its tessellation at the facet resolution
// given. Triangles that meet share their edge and vertex records, so the
// shell of a closed primitive is closed: every edge is used by two faces.
#pragma once

#include <string>
#include <vector>

#include "AcGePoint3d.h"
#include "ArxModelerBody.h"

class ReplacementFile;

class ArxSatWriter
{
  public:
    explicit ArxSatWriter(double facetRes) : m_facetRes(facetRes) {}

    void add(const ArxModelerBody& body);
    int bodyCount() const { return static_cast<int>(m_bodies.size()); }

    // Writes the whole file; false when a write failed.
    bool write(ReplacementFile& file) const;

  private:
    // A body's triangles over shared vertices, with the edges they share.
    struct Faceted
    {
        std::vector<AcGePoint3d> vertices;
        std::vector<int> corners; // three vertex indices a triangle
        std::vector<int> edgeStart, edgeEnd;
        std::vector<int> sideEdge; // the edge of side k of triangle t at 3t + k
        // Each side's partner: the next side along the same edge (a ring),
        // or -1 for a side that is alone on its edge.
        std::vector<int> partner;
        int records() const;
    };

    static Faceted facet(const std::vector<AcGePoint3d>& triangles);
    // Appends the records of one body, numbered from first on, to the text.
    static void put(const Faceted& body, int bodyRecord, int first, std::string& text);

    double m_facetRes;
    std::vector<Faceted> m_bodies;
};
