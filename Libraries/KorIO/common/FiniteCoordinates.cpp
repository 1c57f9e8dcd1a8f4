/*
 * Checks coordinates with std::isfinite, building larger shapes from smaller checks: an arc goes
 * through its circle, a circle through its plane's origin, its three axes and its radius, and a
 * line through its two ends. The ON_Object form picks the right check by casting and stops at the
 * first match.
 */
#include "FiniteCoordinates.h"

#include <cmath>

const wchar_t FiniteCoordinates::kError[] = L"A coordinate is not a finite number";

bool FiniteCoordinates::Of(const ON_3dPoint& point)
{
    return std::isfinite(point.x) && std::isfinite(point.y) && std::isfinite(point.z);
}

bool FiniteCoordinates::Of(const ON_3dPointArray& points)
{
    for (int i = 0; i < points.Count(); ++i)
        if (!Of(points[i]))
            return false;
    return true;
}

bool FiniteCoordinates::Of(const ON_Line& line)
{
    return Of(line.from) && Of(line.to);
}

bool FiniteCoordinates::Of(const ON_Circle& circle)
{
    const ON_Plane& plane = circle.plane;
    // The axes are vectors; wrapping each as a point reuses the point check for their three
    // components.
    return Of(plane.origin) && Of(ON_3dPoint(plane.xaxis)) && Of(ON_3dPoint(plane.yaxis)) &&
           Of(ON_3dPoint(plane.zaxis)) && std::isfinite(circle.radius);
}

bool FiniteCoordinates::Of(const ON_Arc& arc)
{
    // Both angles are checked as well, since the arc's extent comes from them.
    return Of(static_cast<const ON_Circle&>(arc)) && std::isfinite(arc.m_angle[0]) &&
           std::isfinite(arc.m_angle[1]);
}

bool FiniteCoordinates::Of(const ON_NurbsCurve& curve)
{
    ON_3dPoint point;
    for (int i = 0; i < curve.CVCount(); ++i)
        if (!curve.GetCV(i, point) || !Of(point))
            return false;
    return true;
}

bool FiniteCoordinates::Of(const ON_Mesh& mesh)
{
    // Mesh vertices are float points, so their components are tested directly rather than through
    // the double point check.
    for (const ON_3fPoint *v = mesh.m_V.Array(), *end = v + mesh.m_V.Count(); v < end; ++v)
        if (!std::isfinite(v->x) || !std::isfinite(v->y) || !std::isfinite(v->z))
            return false;
    return true;
}

bool FiniteCoordinates::Of(const ON_Object& object)
{
    if (const ON_Mesh* mesh = ON_Mesh::Cast(&object))
        return Of(*mesh);
    if (const ON_Point* point = ON_Point::Cast(&object))
        return Of(point->point);
    if (const ON_PointCloud* cloud = ON_PointCloud::Cast(&object))
        return Of(cloud->m_P);
    // Any other object type passes unchecked.
    return true;
}
