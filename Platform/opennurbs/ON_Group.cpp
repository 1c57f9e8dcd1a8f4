#include "ON_Group.h"

ON_OBJECT_IMPLEMENT(ON_Group, ON_Object, "721D9F97-3645-44C4-8BE6-B2CF697D25CE");

bool ON_Group::IsValid(ON_TextLog*) const
{
    return m_group_name.IsNotEmpty();
}
