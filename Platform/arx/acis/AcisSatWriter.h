// Writes an ACIS body as SAT text (version 7.0): its lumps, shells, faces,
// loops, coedges (partners ringed per edge), edges, vertices and points with
// the exact surfaces and curves, and a transform record for the placement.
// Only what the lumps reach is written. Numbers keep every digit, so reading
// the text back gives the same body.
#pragma once

#include <string>

#include "AcGeMatrix3d.h"
#include "AcisBody.h"

class AcisSatWriter
{
  public:
    // The whole file: header, records and the end marker.
    static std::string file(const AcisBody& body, const AcGeMatrix3d& placement);
    // The records of one body numbered from first on (no header, no end
    // marker), for a file of several bodies.
    static std::string records(const AcisBody& body, const AcGeMatrix3d& placement, int first, int& count);
    // The header of a file of that many bodies.
    static std::string header(int bodies);
    static constexpr const char* kEnd = "End-of-ACIS-data\n";
};
