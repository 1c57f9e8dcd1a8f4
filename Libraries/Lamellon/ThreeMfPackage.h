// 3MF packages (the 3D Manufacturing Format) of triangles, through lib3mf.
#pragma once

#include <cstdint>
#include <vector>

class ThreeMfPackage
{
  public:
    // A package of one mesh object built once, holding the triangles (nine
    // floats each) with equal corners shared; triangles whose corners
    // coincide cover nothing and are left out, as 3MF forbids them. No
    // triangles give a package without objects.
    static std::vector<uint8_t> Write(const std::vector<float>& triangles);
    // The triangles of every build item of a package, in build order, placed
    // by the item's and its components' transforms. ToolkitError when the
    // bytes are not a 3MF package lib3mf reads.
    static std::vector<float> Read(const std::vector<uint8_t>& bytes);
};
