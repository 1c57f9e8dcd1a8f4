#pragma once

#include "ON_Annotation2.h"

// A radius or diameter dimension (version 4 models).
class ON_RadialDimension2 : public ON_Annotation2
{
    ON_OBJECT_DECLARE(ON_RadialDimension2);

  public:
    ON_RadialDimension2() { m_type = ON::dtDimRadius; }
};
