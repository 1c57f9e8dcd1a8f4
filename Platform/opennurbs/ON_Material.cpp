#include "ON_Material.h"

ON_OBJECT_IMPLEMENT(ON_Material, ON_Object, "60B5DBBC-E660-11D3-BFE4-0010830122F0");

bool ON_Material::IsValid(ON_TextLog*) const
{
    return m_shine >= 0.0 && m_shine <= MaxShine && m_transparency >= 0.0 && m_transparency <= 1.0 &&
           m_reflectivity >= 0.0 && m_reflectivity <= 1.0 && m_index_of_refraction >= 0.0;
}

void ON_Material::Default()
{
    *this = ON_Material();
}
