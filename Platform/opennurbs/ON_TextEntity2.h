#pragma once

#include "ON_Annotation2.h"

// A block of text in a plane (version 4 models).
class ON_TextEntity2 : public ON_Annotation2
{
    ON_OBJECT_DECLARE(ON_TextEntity2);

  public:
    ON_TextEntity2() { m_type = ON::dtTextBlock; }
};
