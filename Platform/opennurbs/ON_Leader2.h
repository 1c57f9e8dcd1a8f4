#pragma once

#include "ON_Annotation2.h"

// A leader: a polyline of plane points, the arrowhead at the first (version 4 models).
class ON_Leader2 : public ON_Annotation2
{
    ON_OBJECT_DECLARE(ON_Leader2);

  public:
    ON_Leader2() { m_type = ON::dtLeader; }
};
