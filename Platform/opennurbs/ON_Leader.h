#pragma once

#include "ON_Annotation.h"

// A leader: a polyline of plane points, the arrowhead at the first (version 2 models).
class ON_Leader : public ON_Annotation
{
    ON_OBJECT_DECLARE(ON_Leader);

  public:
    ON_Leader() { m_type = ON::dtLeader; }
};
