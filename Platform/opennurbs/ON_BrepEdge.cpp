#include "ON_BrepEdge.h"

ON_OBJECT_IMPLEMENT(ON_BrepEdge, ON_Object, "60B5DBC1-E660-11D3-BFE4-0010830122F0");

bool ON_BrepEdge::IsValid(ON_TextLog*) const
{
    return m_c3i >= 0 && m_vi[0] >= 0 && m_vi[1] >= 0 && m_real_curve_domain.IsIncreasing() &&
           m_this_domain.IsIncreasing();
}
