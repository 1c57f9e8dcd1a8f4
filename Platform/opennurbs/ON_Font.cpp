#include "ON_Font.h"

ON_OBJECT_IMPLEMENT(ON_Font, ON_Object, "4F0F51FB-35D0-4865-9998-6D2C6A99721D");

bool ON_Font::IsValid(ON_TextLog*) const
{
    return m_facename.IsNotEmpty() && m_linefeed_ratio > 0.0;
}
