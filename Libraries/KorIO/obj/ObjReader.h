// Reads OBJ text in two passes over the file: the first collects every
// vertex line (so a face may name a vertex further down), the second turns
// the face lines into mesh faces. Lines are taken in pieces of at most 254
// characters, as a 255-character line buffer gives them.
#pragma once

#include <cstdio>
#include <string_view>
#include <vector>

#include "mfc.h"
#include "opennurbs.h"

class ObjReader
{
  public:
    // All accepted faces in one mesh over the file's vertices, compacted.
    // False when the file could not be read.
    static bool ReadMesh(FILE* file, ON_Mesh& mesh);
    // One mesh per group name (faces by their corner points), in order of
    // first appearance, each compacted, and the mesh of the ungrouped faces
    // last; meshes that are not valid are left out. False when the file
    // could not be read.
    static bool ReadGroups(FILE* file, ON_ClassArray<ON_Mesh>& meshes);

  private:
    explicit ObjReader(FILE* file) : m_file(file) {}

    // Calls visit with every line piece (cut at a NUL character, as a C
    // string ends there); false on a read error.
    template <class Visit> bool ForEachPiece(Visit visit);
    bool Rewind();
    // The corner numbers of an accepted face line, 1-based; false otherwise.
    bool Corners(std::string_view line, int numbers[4]) const;

    FILE* m_file;
    std::vector<ON_3dPoint> m_vertices;
};
