#pragma once

// The edges of one mesh face. Edge k runs from face vertex (k+3)%4 to face
// vertex k, so it ends at vertex k; m_reve[k] is 1 when the face walks the
// edge from m_topvi[1] to m_topvi[0]. A triangle repeats edge 2 as edge 3.
// A side whose two corners share a topology vertex, and every side of a face
// with out-of-range indices, has edge index -1.
class ON_MeshTopologyFace
{
  public:
    int m_topei[4] = {-1, -1, -1, -1};
    char m_reve[4] = {0, 0, 0, 0};

    bool IsTriangle() const { return m_topei[2] == m_topei[3]; }
    bool IsQuad() const { return m_topei[2] != m_topei[3]; }
    bool IsValid() const { return m_topei[0] >= 0 && m_topei[1] >= 0 && m_topei[2] >= 0 && m_topei[3] >= 0; }
};
