// Binary STL files: an 80-byte header, a 32-bit facet count and 50 bytes per
// facet (normal, three corners, attribute word), little-endian floats.
#pragma once

#include <cstdint>
#include <vector>

class BinaryStl
{
  public:
    // True when the bytes are a binary STL file whose size matches its count;
    // the corners then go to the end of triangles, nine floats a facet.
    static bool Parse(const std::vector<uint8_t>& bytes, std::vector<float>& triangles);
    // A binary STL file of the triangles (nine floats each), with unit normals.
    static std::vector<uint8_t> Build(const std::vector<float>& triangles);
};
