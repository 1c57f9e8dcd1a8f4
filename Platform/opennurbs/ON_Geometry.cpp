/*
 * Gives every geometry a box query and translate, rotate and scale helpers, all built on the two
 * virtuals GetBBox and Transform that subclasses supply. Each helper turns its arguments into an
 * ON_Xform and hands it to Transform, but returns true at once when the move is the identity.
 */
#include "ON_Geometry.h"

#include "ON_Xform.h"

ON_OBJECT_IMPLEMENT(ON_Geometry, ON_Object, "4ED7D4DA-E947-11D3-BFE5-0010830122F0")

ON_BoundingBox ON_Geometry::BoundingBox() const
{
    ON_BoundingBox box;
    // Zeroed so that a two-dimensional object, which writes only two values per corner, still
    // yields a box with z = 0.
    double boxmin[3] = {0.0, 0.0, 0.0}, boxmax[3] = {0.0, 0.0, 0.0};
    if (GetBBox(boxmin, boxmax, false))
        box = ON_BoundingBox(ON_3dPoint(boxmin), ON_3dPoint(boxmax));
    return box;
}

bool ON_Geometry::Translate(const ON_3dVector& delta)
{
    if (delta.IsZero())
        return true;
    ON_Xform xform;
    xform.Translation(delta);
    return Transform(xform);
}

bool ON_Geometry::Rotate(double sin_angle, double cos_angle, const ON_3dVector& axis,
                         const ON_3dPoint& center)
{
    if (sin_angle == 0.0 && cos_angle == 1.0)
        return true;
    ON_Xform xform;
    xform.Rotation(sin_angle, cos_angle, axis, center);
    return Transform(xform);
}

bool ON_Geometry::Rotate(double angle, const ON_3dVector& axis, const ON_3dPoint& center)
{
    if (angle == 0.0)
        return true;
    ON_Xform xform;
    xform.Rotation(angle, axis, center);
    return Transform(xform);
}

bool ON_Geometry::Scale(double scale_factor)
{
    if (scale_factor == 1.0)
        return true;
    ON_Xform xform;
    xform.Scale(scale_factor, scale_factor, scale_factor);
    return Transform(xform);
}
