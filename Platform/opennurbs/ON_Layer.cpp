#include "ON_Layer.h"

ON_OBJECT_IMPLEMENT(ON_Layer, ON_Object, "95809813-E985-11D3-BFE5-0010830122F0");

bool ON_Layer::IsValid(ON_TextLog*) const
{
    return m_name.IsNotEmpty();
}

void ON_Layer::Default()
{
    *this = ON_Layer();
}

bool ON_Layer::SetLayerName(const wchar_t* name)
{
    m_name = name ? name : L"";
    return m_name.IsNotEmpty();
}
