#pragma once

#include "ON_Annotation.h"

// A radius or diameter dimension (version 2 models).
class ON_RadialDimension : public ON_Annotation
{
    ON_OBJECT_DECLARE(ON_RadialDimension);

  public:
    ON_RadialDimension() { m_type = ON::dtDimRadius; }
};
