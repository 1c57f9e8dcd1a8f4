// Writes the data blocks of a legacy VTK file, ASCII or binary, into a
// VtkFile. ASCII numbers are the shortest text that reads back exactly;
// binary data is big-endian, as legacy VTK requires. The points and cells of
// many meshes are encoded in runs on several threads (VtkRunWriter).
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "ON_ClassArray.h"
#include "ON_Mesh.h"
#include "VtkFile.h"

class VtkDataEncoder
{
  public:
    VtkDataEncoder(VtkFile& file, bool binary) : m_file(file), m_binary(binary) {}

    // The meshes' vertices as float triples; firstPoints[m] is the number of
    // vertices before mesh m, firstPoints[count] the total.
    void Points(const ON_ClassArray<ON_Mesh>& meshes, const std::vector<int64_t>& firstPoints);
    // The meshes' faces as polygon cells: a corner count, then the corners,
    // each shifted by its mesh's first point; firstFaces as firstPoints.
    void Polygons(const ON_ClassArray<ON_Mesh>& meshes, const std::vector<int64_t>& firstPoints,
                  const std::vector<int64_t>& firstFaces);
    // A colour per mesh as red, green and blue bytes, written for each of
    // its cells; firstFaces as for Polygons.
    using Rgb = std::array<uint8_t, 3>;
    void Colours(const std::vector<Rgb>& colours, const std::vector<int64_t>& firstFaces);
    // The number of each cell's mesh.
    void MeshIndices(const std::vector<int64_t>& firstFaces);
    // Closes a data block: binary blocks end with a line break.
    void EndBlock();

  private:
    VtkFile& m_file;
    bool m_binary;
};
