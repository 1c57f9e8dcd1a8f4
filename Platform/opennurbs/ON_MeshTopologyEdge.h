#pragma once

// An edge between two topology vertices, m_topvi[0] < m_topvi[1].
class ON_MeshTopologyEdge
{
  public:
    int m_topvi[2] = {-1, -1};
    int m_topf_count = 0;         // face sides on this edge
    const int* m_topfi = nullptr; // their faces, ascending (a face may repeat)
};
