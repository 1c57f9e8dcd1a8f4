#include "ON_BrepLoop.h"

ON_OBJECT_IMPLEMENT(ON_BrepLoop, ON_Object, "60B5DBC3-E660-11D3-BFE4-0010830122F0");

bool ON_BrepLoop::IsValid(ON_TextLog*) const
{
    return m_fi >= 0 && m_ti.Count() > 0;
}
