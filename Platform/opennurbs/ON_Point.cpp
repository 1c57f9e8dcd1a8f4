/*
 * Stores one 3D point as a geometry object. Its bounding box is the point itself, and its 3DM
 * record has version 1.0 and holds only the point.
 */
#include "ON_Point.h"

#include "ON_BinaryArchive.h"

#include "ON_GetPointListBoundingBox.h"

#include <algorithm>

ON_OBJECT_IMPLEMENT(ON_Point, ON_Geometry, "C3101A1D-F157-11D3-BFE7-0010830122F0");

ON_Point& ON_Point::operator=(const ON_3dPoint& pt)
{
    point = pt;
    return *this;
}

bool ON_Point::IsValid(ON_TextLog*) const
{
    return point.IsValid();
}

bool ON_Point::GetBBox(double* boxmin, double* boxmax, bool bGrowBox) const
{
    return ON_GetPointListBoundingBox(3, 1, &point, boxmin, boxmax, bGrowBox);
}

bool ON_Point::Transform(const ON_Xform& xform)
{
    point.Transform(xform);
    // Reports success whatever the transformation is.
    return true;
}

bool ON_Point::Write(ON_BinaryArchive& archive) const
{
    return archive.Write3dmChunkVersion(1, 0) && archive.WritePoint(point);
}

bool ON_Point::Read(ON_BinaryArchive& archive)
{
    int major = 0, minor = 0;
    // Any minor version is accepted as long as the major version is 1.
    return archive.Read3dmChunkVersion(major, minor) && major == 1 && archive.ReadPoint(point);
}
