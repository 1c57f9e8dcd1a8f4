#pragma once

#include "ON_2dPoint.h"
#include "ON_SimpleArray.h"

// A list of 2-D points.
class ON_2dPointArray : public ON_SimpleArray<ON_2dPoint>
{
  public:
    using ON_SimpleArray<ON_2dPoint>::ON_SimpleArray;
};
