#include "ON_DimStyle.h"

ON_OBJECT_IMPLEMENT(ON_DimStyle, ON_Object, "81BD83D5-7120-41C4-9A57-C449336FF12C");

bool ON_DimStyle::IsValid(ON_TextLog*) const
{
    return m_dimstyle_name.IsNotEmpty();
}
