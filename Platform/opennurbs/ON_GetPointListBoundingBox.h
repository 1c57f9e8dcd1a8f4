#pragma once

class ON_3dPoint;
class ON_BoundingBox;

// Box of the first dim coordinates of count points into boxmin/boxmax; with
// bGrowBox the box already there is enlarged. False when there are no points.
bool ON_GetPointListBoundingBox(int dim, int count, const ON_3dPoint* points, double* boxmin, double* boxmax,
                                bool bGrowBox);

// The same for the two corners of box; false for an empty or invalid box.
bool ON_GetPointListBoundingBox(const ON_BoundingBox& box, double* boxmin, double* boxmax, bool bGrowBox);
