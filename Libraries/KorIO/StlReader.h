// Parsing of STL content held in memory: the type detection by content, the
// binary reader and the ASCII reader. The rules are those the library has
// always applied to STL files, so files are read the same way as before;
// only bytes that the file does not hold are never used.
#pragma once

#include <cstddef>

#include "opennurbs.h"

class StlReader
{
public:
    // True when some line piece of at most 49 characters begins with the
    // word "facet" (any case): the content is then ASCII STL.
    static bool IsAscii(const char* data, size_t size);

    // Replaces the mesh with the facets of a binary STL file, three new
    // vertices per facet. A count larger than the content holds reads the
    // whole facets there are; a count below 1 gives an empty mesh.
    static void ReadBinary(const char* data, size_t size, ON_Mesh& mesh);

    // Appends each valid solid closed by "endsolid" or "end". A facet whose
    // three vertex lines are not all present with three numbers each is left
    // out; the rest of the solid is kept.
    static void ReadAscii(const char* data, size_t size, ON_ClassArray<ON_Mesh>& meshes);

    // Moves the vertices and faces of a mesh that holds nothing else (as the
    // readers make them) into an empty mesh without copying them; from is
    // left empty.
    static void MoveFacets(ON_Mesh& from, ON_Mesh& to);
};
