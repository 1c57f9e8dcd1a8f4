#pragma once

#include "ON_BoundingBox.h"
#include "ON_Object.h"

class ON_Xform;

// Base of every object that has a position in space.
class ON_Geometry : public ON_Object
{
    ON_OBJECT_DECLARE(ON_Geometry);

  public:
    // 2 or 3.
    virtual int Dimension() const = 0;
    // Writes the box corners into boxmin/boxmax (Dimension() values each);
    // with bGrowBox the existing box there is enlarged. False when empty.
    virtual bool GetBBox(double* boxmin, double* boxmax, bool bGrowBox = false) const = 0;
    ON_BoundingBox BoundingBox() const;

    // Applies xform to the whole object.
    virtual bool Transform(const ON_Xform& xform) = 0;
    bool Translate(const ON_3dVector& delta);
    // Right-handed rotation about the line through center along axis.
    bool Rotate(double sin_angle, double cos_angle, const ON_3dVector& axis, const ON_3dPoint& center);
    bool Rotate(double angle, const ON_3dVector& axis, const ON_3dPoint& center);
    bool Scale(double scale_factor);
};
