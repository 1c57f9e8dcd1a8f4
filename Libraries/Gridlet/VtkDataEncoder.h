// Encodes the data of a legacy VTK file, ASCII or binary, into a VtkBlock.
// ASCII numbers are the shortest text that reads back exactly; binary data
// is big-endian, as legacy VTK requires.
#pragma once

#include <cstdint>

#include "VtkBlock.h"

class ON_Mesh;

class VtkDataEncoder
{
  public:
    VtkDataEncoder(VtkBlock& block, bool binary) : m_block(block), m_binary(binary) {}

    // Vertices begin to end - 1 of the mesh as float triples.
    void Points(const ON_Mesh& mesh, int begin, int end);
    // Faces begin to end - 1 of the mesh as polygon cells: a corner count,
    // then the corners, each shifted by firstPoint (the points written
    // before this mesh).
    void Polygons(const ON_Mesh& mesh, int begin, int end, int32_t firstPoint);
    // count cells of one colour, given as red, green and blue bytes.
    void Colours(const uint8_t rgb[3], int64_t count);
    // count cells of one integer value.
    void Repeat(int32_t value, int64_t count);

  private:
    // Writes count copies of a record of size bytes.
    void RepeatRecord(const char* record, size_t size, int64_t count);

    VtkBlock& m_block;
    bool m_binary;
};
