#pragma once

#include "ON_Defines.h"
#include "ON_Point.h"
#include "ON_SimpleArray.h"

// A vertex of a boundary representation: its point and the edges that meet there.
class ON_BrepVertex : public ON_Point
{
    ON_OBJECT_DECLARE(ON_BrepVertex);

  public:
    // One element of the brep's component list.
    bool Write(ON_BinaryArchive& archive) const override;
    bool Read(ON_BinaryArchive& archive) override;
    ON_BrepVertex() = default;
    ON_BrepVertex(int vertex_index, const ON_3dPoint& pt) : ON_Point(pt), m_vertex_index(vertex_index) {}

    int m_vertex_index = -1;
    // Indices into the brep's edges.
    ON_SimpleArray<int> m_ei;
    double m_tolerance = ON_UNSET_VALUE;
};
