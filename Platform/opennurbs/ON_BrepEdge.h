#pragma once

#include "ON_Defines.h"
#include "ON_Interval.h"
#include "ON_Object.h"
#include "ON_SimpleArray.h"

// An edge of a boundary representation: the part m_real_curve_domain of the
// brep's 3-D curve m_c3i (reversed when m_bReversed), parameterised over
// m_this_domain, from vertex m_vi[0] to m_vi[1], used by the trims m_ti.
class ON_BrepEdge : public ON_Object
{
    ON_OBJECT_DECLARE(ON_BrepEdge);

  public:
    // One element of the brep's component list.
    bool Write(ON_BinaryArchive& archive) const override;
    bool Read(ON_BinaryArchive& archive) override;
    // Indices set (not negative) and domains increasing; the brep checks ranges.
    bool IsValid(ON_TextLog* text_log = nullptr) const override;

    int m_edge_index = -1;
    int m_c3i = -1;
    int m_vi[2] = {-1, -1};
    ON_SimpleArray<int> m_ti;
    double m_tolerance = ON_UNSET_VALUE;
    ON_Interval m_real_curve_domain;
    ON_Interval m_this_domain;
    bool m_bReversed = false;
};
