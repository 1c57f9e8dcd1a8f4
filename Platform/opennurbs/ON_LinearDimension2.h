#pragma once

#include "ON_Annotation2.h"

// A linear dimension (version 4 models).
class ON_LinearDimension2 : public ON_Annotation2
{
    ON_OBJECT_DECLARE(ON_LinearDimension2);

  public:
    ON_LinearDimension2() { m_type = ON::dtDimLinear; }
};
