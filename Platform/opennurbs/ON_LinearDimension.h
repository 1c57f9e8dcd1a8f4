#pragma once

#include "ON_Annotation.h"

// A linear dimension (version 2 models).
class ON_LinearDimension : public ON_Annotation
{
    ON_OBJECT_DECLARE(ON_LinearDimension);

  public:
    ON_LinearDimension() { m_type = ON::dtDimLinear; }
};
