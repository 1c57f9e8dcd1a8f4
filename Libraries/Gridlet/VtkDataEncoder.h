// Writes the data blocks of a legacy VTK file, ASCII or binary, into a
// VtkFile. ASCII numbers are the shortest text that reads back exactly;
// binary data is big-endian, as legacy VTK requires.
#pragma once

#include <cstdint>

#include "VtkFile.h"

class ON_Mesh;

class VtkDataEncoder
{
  public:
    VtkDataEncoder(VtkFile& file, bool binary) : m_file(file), m_binary(binary) {}

    // The mesh's vertices as float triples.
    void Points(const ON_Mesh& mesh);
    // The mesh's faces as polygon cells: a corner count, then the corners,
    // each shifted by firstPoint (the points written before this mesh).
    void Polygons(const ON_Mesh& mesh, int32_t firstPoint);
    // count cells of one colour, given as red, green and blue bytes.
    void Colours(const uint8_t rgb[3], int64_t count);
    // count cells of one integer value.
    void Repeat(int32_t value, int64_t count);
    // Closes a data block: binary blocks end with a line break.
    void EndBlock();

  private:
    // Writes count copies of a record of size bytes.
    void RepeatRecord(const char* record, size_t size, int64_t count);

    VtkFile& m_file;
    bool m_binary;
};
