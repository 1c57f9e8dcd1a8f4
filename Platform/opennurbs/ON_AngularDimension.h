#pragma once

#include "ON_Annotation.h"

// An angular dimension (version 2 models): the arc's angle and radius.
class ON_AngularDimension : public ON_Annotation
{
    ON_OBJECT_DECLARE(ON_AngularDimension);

  public:
    ON_AngularDimension() { m_type = ON::dtDimAngular; }

    double m_angle = 0.0;
    double m_radius = 0.0;
};
