#include "ON_3dmObjectAttributes.h"

#include <algorithm>

ON_OBJECT_IMPLEMENT(ON_3dmObjectAttributes, ON_Object, "A828C015-09F5-477C-8665-F0482F5D6996");

bool ON_3dmObjectAttributes::IsValid(ON_TextLog*) const
{
    return ON_UuidIsNotNil(m_uuid) && m_layer_index >= 0;
}

void ON_3dmObjectAttributes::Default()
{
    *this = ON_3dmObjectAttributes();
}

bool ON_3dmObjectAttributes::AddToGroup(int group_index)
{
    if (group_index < 0)
        return false;
    if (!IsInGroup(group_index))
        m_group.Append(group_index);
    return true;
}

bool ON_3dmObjectAttributes::IsInGroup(int group_index) const
{
    return std::find(m_group.Array(), m_group.Array() + m_group.Count(), group_index) !=
           m_group.Array() + m_group.Count();
}

void ON_3dmObjectAttributes::RemoveFromGroup(int group_index)
{
    for (int i = m_group.Count() - 1; i >= 0; --i) {
        if (m_group[i] == group_index)
            m_group.Remove(i);
    }
}
