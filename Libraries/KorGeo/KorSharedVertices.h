#pragma once

#include "KorVertexHash.h"
#include "ON_Mesh.h"

// The vertex hashes of the meshes that faces were last added to, so that
// adding a face finds equal corners in O(1) across separate calls.
//
// A mesh is known by its address, its vertex array and vertex count as they
// were after the last face was added. When any of them has changed since (the
// caller edited or replaced the mesh, or it is another mesh at the same
// address) the hash is rebuilt from the mesh's vertices, once. Lookups always
// compare positions, so a stale hash can only miss a chance to share, never
// share a wrong vertex. Each thread keeps its own few hashes.
class KorSharedVertices
{
  public:
    // The hash of the mesh's current vertices.
    static KorVertexHash& HashOf(const ON_Mesh& mesh);

    // Records the mesh's state after vertices were added through its hash.
    static void Remember(const ON_Mesh& mesh);
};
