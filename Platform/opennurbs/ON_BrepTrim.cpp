#include "ON_BrepTrim.h"

ON_OBJECT_IMPLEMENT(ON_BrepTrim, ON_Object, "60B5DBC2-E660-11D3-BFE4-0010830122F0");

bool ON_BrepTrim::IsValid(ON_TextLog*) const
{
    const bool needs_edge = m_type != singular && m_type != ptonsrf;
    return m_c2i >= 0 && m_li >= 0 && m_vi[0] >= 0 && m_vi[1] >= 0 && (!needs_edge || m_ei >= 0) &&
           m_real_curve_domain.IsIncreasing() && m_this_domain.IsIncreasing();
}
