/*
 * Helpers that work on every point of a list at once.
 */
#include "ON_3dPointArray.h"

#include "ON_Xform.h"

ON_BoundingBox ON_3dPointArray::BoundingBox() const
{
    ON_BoundingBox box;
    for (int i = 0; i < Count(); ++i)
        box.Set((*this)[i], true);
    return box;
}

bool ON_3dPointArray::Transform(const ON_Xform& xform)
{
    for (int i = 0; i < Count(); ++i)
        (*this)[i].Transform(xform);
    return true;
}
