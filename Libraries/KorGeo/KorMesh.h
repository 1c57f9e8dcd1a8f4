#pragma once

#include "ON_ClassArray.h"
#include "ON_Mesh.h"

class KorVertexHash;

// Building, merging and splitting meshes.
class KorMesh
{
  public:
    // Append one triangle (or quad) over the corners, in the order given.
    //
    // Vertex sharing: each corner, rounded to the mesh's float precision,
    // uses an existing vertex at exactly the same position (coordinates
    // compare equal; -0 equals 0; a NaN matches nothing) unless that vertex
    // already serves an earlier corner of the same face, in which case it
    // gets a vertex of its own; so every face has distinct vertex indices and
    // degenerate faces stay visible to the caller's clean-up. Lookups use a
    // hash, O(1) per corner, also across calls. Per-vertex data that the mesh
    // already carries for every vertex gets entries for the new vertices:
    // normals the face normal, colours the last colour, texture coordinates,
    // surface parameters and curvatures zero; a single colour (the colour of
    // the whole mesh) is kept as it is. Result 1.
    static int AddTriangle(ON_Mesh& mesh, const ON_3dPoint& p1, const ON_3dPoint& p2, const ON_3dPoint& p3);
    // The same with the caller's own hash, which holds the mesh's vertices
    // (a reader that builds a mesh alone sizes it from its input).
    static int AddTriangle(ON_Mesh& mesh, KorVertexHash& hash, const ON_3dPoint corners[3]);
    static int AddQuad(ON_Mesh& mesh, const ON_3dPoint& p1, const ON_3dPoint& p2, const ON_3dPoint& p3,
                       const ON_3dPoint& p4);

    // Replaces combined with all meshes appended in array order: vertices one
    // after the other, faces with their indices moved along (faces naming a
    // vertex outside their own mesh are left out). Normals, texture
    // coordinates, surface parameters and curvatures are kept when every mesh
    // has them per vertex. Colours: one
    // shared entry when every mesh carries exactly one and all are equal;
    // per-vertex colours when every mesh with vertices has one per vertex;
    // otherwise none. No vertex is merged.
    static void Combine(const ON_ClassArray<ON_Mesh>& meshes, ON_Mesh& combined);

    // Appends to shells one mesh per connected shell of mesh: faces belong to
    // one shell when they are linked by vertices at exactly the same position
    // (shared indices or not, so a mesh whose faces share no vertex, as a
    // binary STL gives it, splits by its geometry). Shells come in the order
    // of their first face, faces and vertices in their original order; each
    // shell holds only the vertices its faces use, with their per-vertex
    // data, and a single colour of the whole mesh. Faces naming a missing
    // vertex are left out. Result: the number of shells appended.
    static int ExtractShells(const ON_Mesh& mesh, ON_ClassArray<ON_Mesh>& shells);
};
