#pragma once

// A group of mesh vertices at exactly the same position.
class ON_MeshTopologyVertex
{
  public:
    int m_v_count = 0;            // mesh vertices in the group
    const int* m_vi = nullptr;    // their indices, ascending
    int m_tope_count = 0;         // topology edges that end here
    const int* m_topei = nullptr; // their indices, ascending
};
