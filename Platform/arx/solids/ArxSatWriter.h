// Writes the host's modeler bodies and plane faces as an ACIS SAT text file
// (format version 4.0), one body each of one lump and one shell of planar
// faces. A modeler body gives the triangles of its tessellation at the facet
// resolution given; faces that meet share their edge and vertex records, so
// the shell of a closed primitive is closed: every edge is used by two
// faces. A plane face (a region) gives one face, a disc as a polygon of as
// many corners as a circle has points at that resolution. When every body
// added is a boundary representation read from ACIS data, the file is
// written in version 7.0 with the bodies' exact surfaces and curves instead.
#pragma once

#include <string>
#include <vector>

#include "AcGePoint3d.h"
#include "ArxModelerBody.h"
#include "ArxPlaneFace.h"

class ReplacementFile;

class ArxSatWriter
{
  public:
    explicit ArxSatWriter(double facetRes) : m_facetRes(facetRes) {}

    void add(const ArxModelerBody& body);
    void add(const ArxPlaneFace& face);
    int bodyCount() const { return static_cast<int>(m_bodies.size()); }

    // Writes the whole file; false when a write failed.
    bool write(ReplacementFile& file) const;

  private:
    // A body's polygons over shared vertices, with the edges they share.
    // Sides are numbered as the corners: side k runs from corner k to the
    // next corner of its face.
    struct Faceted
    {
        std::vector<AcGePoint3d> vertices;
        std::vector<int> corners;   // vertex indices, face after face
        std::vector<int> faceStart; // each face's first corner, then the end
        std::vector<int> edgeStart, edgeEnd;
        std::vector<int> sideEdge;
        // Each side's partner: the next side along the same edge (a ring),
        // or -1 for a side that is alone on its edge.
        std::vector<int> partner;
        int faceCount() const { return static_cast<int>(faceStart.size()) - 1; }
        int next(int side) const;
        int records() const;
    };

    // The faces given as corner counts over the points, corners in order.
    static Faceted facet(const std::vector<AcGePoint3d>& points, const std::vector<int>& faceSizes);
    // Appends the records of one body, numbered from first on, to the text.
    static void put(const Faceted& body, int bodyRecord, int first, std::string& text);
    // The record numbers of one body's parts.
    struct Numbers;
    // One face's face, loop, plane-surface and coedge records.
    static void putFace(const Faceted& body, const Numbers& at, int face, std::string& text);
    // The edge records and their straight curves; gives each vertex's first edge.
    static std::vector<int> putEdges(const Faceted& body, const Numbers& at, std::string& text);
    // The vertex records and their points.
    static void putVertices(const Faceted& body, const Numbers& at, const std::vector<int>& vertexEdge,
                            std::string& text);

    double m_facetRes;
    std::vector<Faceted> m_bodies;
    std::vector<ArxModelerBody> m_exact; // the boundary representations added
    bool m_allExact = true;
};
