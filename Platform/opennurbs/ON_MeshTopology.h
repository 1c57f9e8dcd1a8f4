#pragma once

#include "ON_3dPoint.h"
#include "ON_MeshTopologyEdge.h"
#include "ON_MeshTopologyFace.h"
#include "ON_MeshTopologyVertex.h"
#include "ON_SimpleArray.h"

class ON_Mesh;

// Connectivity of a mesh; writers walk it, so its order is fixed:
// - Topology vertices: one per group of mesh vertices whose coordinates are
//   exactly equal (bit for bit, +0 and -0 alike), numbered in the order of
//   each group's smallest mesh-vertex index (the group of vertex 0 is 0).
// - Edges: one per unordered pair of distinct topology vertices joined by a
//   face side, with m_topvi[0] < m_topvi[1], sorted by (m_topvi[0], m_topvi[1]).
// - Faces: one per mesh face, same index; see ON_MeshTopologyFace for the
//   side order and direction.
// - Per vertex, its edges in ascending index; per edge, its faces ascending.
// Building is O(n) expected time and memory. The object refers to the mesh
// it was built from and must not outlive it.
class ON_MeshTopology
{
  public:
    explicit ON_MeshTopology(const ON_Mesh& mesh);
    ON_MeshTopology(const ON_MeshTopology&) = delete;
    ON_MeshTopology& operator=(const ON_MeshTopology&) = delete;

    const ON_Mesh* m_mesh;
    ON_SimpleArray<int> m_topvi; // mesh vertex index -> topology vertex index
    ON_SimpleArray<ON_MeshTopologyVertex> m_topv;
    ON_SimpleArray<ON_MeshTopologyEdge> m_tope;
    ON_SimpleArray<ON_MeshTopologyFace> m_topf;

    int TopVertexCount() const { return m_topv.Count(); }
    int TopEdgeCount() const { return m_tope.Count(); }
    // Position of the first mesh vertex of the group, widened to double.
    ON_3dPoint TopVertexPoint(int topv_index) const;

  private:
    void BuildVertices();
    void BuildEdges();
    void LinkVertexEdges();

    // Index lists that the vertex and edge records point into.
    ON_SimpleArray<int> m_vi_list;
    ON_SimpleArray<int> m_topei_list;
    ON_SimpleArray<int> m_topfi_list;
};
