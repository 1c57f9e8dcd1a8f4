// The boundary representation of one ACIS body: lumps of faces bounded by
// loops of coedges over shared edges and vertices, with the surfaces and
// curves they lie on, all in the body's own coordinates; transform places it.
// Shells and subshells are flattened into their lump's face list, which is
// all meshing and writing back need.
#pragma once

#include <string>
#include <vector>

#include "AcGeMatrix3d.h"
#include "AcGePoint3d.h"
#include "AcisCurve.h"
#include "AcisSurface.h"

class AcisBody
{
  public:
    struct Coedge
    {
        int edge = 0;
        bool reversed = false; // runs from the edge's end to its start
    };
    struct Loop
    {
        std::vector<Coedge> coedges;
    };
    struct Face
    {
        int surface = 0;
        bool reversed = false; // the material lies on the surface's normal side
        bool doubleSided = false;
        std::vector<Loop> loops;
    };
    struct Edge
    {
        int start = 0, end = 0; // vertices
        double t0 = 0.0, t1 = 0.0;
        int curve = -1;        // none for an edge that is a point (a cone's apex)
        bool reversed = false; // runs against its curve
    };
    struct Lump
    {
        std::vector<int> faces;
    };

    std::vector<AcGePoint3d> vertices;
    std::vector<AcisSurface> surfaces;
    std::vector<AcisCurve> curves;
    std::vector<Edge> edges;
    std::vector<Face> faces;
    std::vector<Lump> lumps;
    AcGeMatrix3d transform; // from the body's transform record

    // The body of one face alone, as exploding gives it.
    AcisBody faceBody(int face) const;
};
