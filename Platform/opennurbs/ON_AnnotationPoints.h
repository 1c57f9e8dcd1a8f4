#pragma once

#include "ON_2dPointArray.h"
#include "ON_Plane.h"

// Box of the plane's origin and of the plane points of an annotation, in
// world coordinates; with bGrowBox the box already there is enlarged.
bool ON_GetAnnotationBBox(const ON_Plane& plane, const ON_2dPointArray& points, double* boxmin,
                          double* boxmax, bool bGrowBox);
