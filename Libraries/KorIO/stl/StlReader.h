// Reading STL files: the type detection by content, the binary reader and
// the ASCII reader, each working on the file's bytes in memory, so that the
// detection and the read share one pass over the file. The rules are those
// the library has always applied to STL files, so files are read the same
// way as before; only bytes that the file does not hold are never used.
#pragma once

#include <string_view>

#include "opennurbs.h"

class StlReader
{
  public:
    // True when some line piece of at most 49 characters begins with the
    // word "facet" (any case): the file is then ASCII STL.
    static bool IsAscii(std::string_view bytes);

    // Replaces the mesh with the facets of a binary STL file, three new
    // vertices per facet. A count larger than the file holds reads the whole
    // facets there are; a count below 1 gives an empty mesh. Returns what
    // mesh.IsValid() would: at least one facet and every coordinate valid.
    static bool ReadBinary(std::string_view bytes, ON_Mesh& mesh);

    // Appends each valid solid closed by "endsolid" or "end". A facet whose
    // three vertex lines are not all present with three numbers each is left
    // out; the rest of the solid is kept. A closing line appends the solid
    // even when it was appended before, so a small file could repeat a
    // growing solid without end: false when the meshes would hold more
    // faces than one for every 8 bytes read (no real file comes close).
    // Vertices are shared by exact position within each solid. A large file
    // is read in parts on several threads, with the same result.
    static bool ReadAscii(std::string_view bytes, ON_ClassArray<ON_Mesh>& meshes);

    // Moves the vertices and faces of a mesh that holds nothing else (as the
    // readers make them) into an empty mesh without copying them; from is
    // left empty.
    static void MoveFacets(ON_Mesh& from, ON_Mesh& to);
};
