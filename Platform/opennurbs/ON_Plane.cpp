/*
 * Builds and keeps a plane with an orthonormal frame. Every way of creating the plane sets the
 * origin and axes, unitizes them, and then calls UpdateEquation to recompute the implicit equation
 * from the origin and z axis. Any change to the origin or normal must repeat that call, as
 * SetOrigin and Transform do.
 */
#include "ON_Plane.h"

#include "ON_Defines.h"
#include "ON_Xform.h"

#include <cmath>

const ON_Plane ON_Plane::World_xy;

ON_Plane::ON_Plane(const ON_3dPoint& origin_pt, const ON_3dVector& normal)
{
    CreateFromNormal(origin_pt, normal);
}

ON_Plane::ON_Plane(const ON_3dPoint& origin_pt, const ON_3dVector& x_dir, const ON_3dVector& y_dir)
{
    CreateFromFrame(origin_pt, x_dir, y_dir);
}

bool ON_Plane::CreateFromNormal(const ON_3dPoint& origin_pt, const ON_3dVector& normal)
{
    origin = origin_pt;
    zaxis = normal;
    // The result depends only on the normal being unitizable; the x and y axes are derived from z
    // afterwards.
    const bool ok = zaxis.Unitize();
    xaxis.PerpendicularTo(zaxis);
    xaxis.Unitize();
    yaxis = ON_CrossProduct(zaxis, xaxis);
    yaxis.Unitize();
    UpdateEquation();
    return ok;
}

bool ON_Plane::CreateFromFrame(const ON_3dPoint& origin_pt, const ON_3dVector& x_dir,
                               const ON_3dVector& y_dir)
{
    origin = origin_pt;
    xaxis = x_dir;
    xaxis.Unitize();
    // Removes the component of y_dir that lies along x. For example, x = (1,0,0) with y_dir =
    // (1,1,0) leaves y = (0,1,0).
    yaxis = y_dir - (y_dir * xaxis) * xaxis;
    yaxis.Unitize();
    zaxis = ON_CrossProduct(xaxis, yaxis);
    // z comes out zero when x_dir and y_dir are parallel, so its unitize result is what decides
    // success.
    const bool ok = zaxis.Unitize();
    UpdateEquation();
    return ok && IsValid();
}

bool ON_Plane::CreateFromPoints(const ON_3dPoint& P0, const ON_3dPoint& P1, const ON_3dPoint& P2)
{
    origin = P0;
    const bool ok = zaxis.PerpendicularTo(P0, P1, P2);
    xaxis = P1 - P0;
    xaxis.Unitize();
    yaxis = ON_CrossProduct(zaxis, xaxis);
    yaxis.Unitize();
    UpdateEquation();
    return ok;
}

bool ON_Plane::IsValid() const
{
    if (!origin.IsValid() || !plane_equation.IsValid())
        return false;
    if (!xaxis.IsUnitVector() || !yaxis.IsUnitVector() || !zaxis.IsUnitVector())
        return false;
    const double tol = ON_SQRT_EPSILON;
    if (std::fabs(xaxis * yaxis) > tol || std::fabs(yaxis * zaxis) > tol || std::fabs(zaxis * xaxis) > tol)
        return false;
    return (ON_CrossProduct(xaxis, yaxis) - zaxis).Length() <= tol;
}

void ON_Plane::SetOrigin(const ON_3dPoint& origin_pt)
{
    origin = origin_pt;
    UpdateEquation();
}

bool ON_Plane::ClosestPointTo(const ON_3dPoint& point, double* s, double* t) const
{
    // Because the axes are orthonormal, dot products with them give the frame coordinates
    // directly.
    const ON_3dVector v = point - origin;
    if (s)
        *s = v * xaxis;
    if (t)
        *t = v * yaxis;
    return true;
}

double ON_Plane::DistanceTo(const ON_3dPoint& point) const
{
    // The distance is signed: positive on the side that z points to.
    return (point - origin) * zaxis;
}

bool ON_Plane::UpdateEquation()
{
    return plane_equation.Create(origin, zaxis);
}

bool ON_Plane::Transform(const ON_Xform& xform)
{
    // Maps the origin and the axis tips, then rebuilds the frame, so a scaled or skewed image is
    // made orthonormal again.
    const ON_3dPoint new_origin = xform * origin;
    const ON_3dVector x_dir = xform * (origin + xaxis) - new_origin;
    const ON_3dVector y_dir = xform * (origin + yaxis) - new_origin;
    return CreateFromFrame(new_origin, x_dir, y_dir);
}

