/*
 * Computes axis-aligned boxes by scanning points one coordinate at a time; the box overload passes
 * its two corners through the point-list version.
 */
#include "ON_GetPointListBoundingBox.h"

#include "ON_3dPoint.h"
#include "ON_BoundingBox.h"

#include <algorithm>

bool ON_GetPointListBoundingBox(int dim, int count, const ON_3dPoint* points, double* boxmin, double* boxmax,
                                bool bGrowBox)
{
    if (!boxmin || !boxmax || !points || count < 1 || dim < 1 || dim > 3)
        return false;
    for (int i = 0; i < count; ++i) {
        for (int k = 0; k < dim; ++k) {
            // Without bGrowBox the first point seeds the box; for example the points (1,5) and
            // (3,2) in dim 2 give min (1,2) and max (3,5).
            const bool first = i == 0 && !bGrowBox;
            boxmin[k] = first ? points[i][k] : std::min(boxmin[k], points[i][k]);
            boxmax[k] = first ? points[i][k] : std::max(boxmax[k], points[i][k]);
        }
    }
    return true;
}

bool ON_GetPointListBoundingBox(const ON_BoundingBox& box, double* boxmin, double* boxmax, bool bGrowBox)
{
    const ON_3dPoint corners[2] = {box.m_min, box.m_max};
    // An invalid box returns false before boxmin and boxmax are touched.
    return box.IsValid() && ON_GetPointListBoundingBox(3, 2, corners, boxmin, boxmax, bGrowBox);
}
