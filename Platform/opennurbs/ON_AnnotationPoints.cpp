/*
 * Maps each 2-D annotation point through the plane into world space, adds the plane origin so the
 * list is never empty, and boxes them all as 3-D points.
 */
#include "ON_AnnotationPoints.h"

#include "ON_GetPointListBoundingBox.h"

#include <vector>

bool ON_GetAnnotationBBox(const ON_Plane& plane, const ON_2dPointArray& points, double* boxmin,
                          double* boxmax, bool bGrowBox)
{
    std::vector<ON_3dPoint> world;
    world.reserve(size_t(points.Count()) + 1);
    world.push_back(plane.origin);
    for (int i = 0; i < points.Count(); ++i)
        world.push_back(plane.PointAt(points[i].x, points[i].y));
    return ON_GetPointListBoundingBox(3, int(world.size()), world.data(), boxmin, boxmax, bGrowBox);
}
