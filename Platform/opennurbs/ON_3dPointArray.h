/*
 * Wraps ON_SimpleArray of ON_3dPoint, forwarding both Append forms to the base and adding one that
 * builds the point from three coordinates; bounding box and transform are declared here.
 */
#pragma once

#include "ON_3dPoint.h"
#include "ON_BoundingBox.h"
#include "ON_SimpleArray.h"

class ON_Xform;

// A list of 3-D points.
class ON_3dPointArray : public ON_SimpleArray<ON_3dPoint>
{
  public:
    using ON_SimpleArray<ON_3dPoint>::ON_SimpleArray;

    void Append(const ON_3dPoint& p) { ON_SimpleArray<ON_3dPoint>::Append(p); }
    void Append(int count, const ON_3dPoint* p) { ON_SimpleArray<ON_3dPoint>::Append(count, p); }
    void Append(double x, double y, double z) { Append(ON_3dPoint(x, y, z)); }

    ON_BoundingBox BoundingBox() const;
    bool Transform(const ON_Xform& xform);
};
