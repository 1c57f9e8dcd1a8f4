#pragma once

#include "ON_Geometry.h"
#include "ON_Interval.h"

class ON_Brep;
class ON_NurbsSurface;

// Base of every parametric surface: a map from the rectangle
// Domain(0) x Domain(1) to points.
class ON_Surface : public ON_Geometry
{
    ON_OBJECT_DECLARE(ON_Surface);

  public:
    // Where a curve in parameter space runs along a constant parameter:
    // x_iso/y_iso inside the domain, W/S/E/N along its west, south, east or
    // north side. Numbering as in 3DM files.
    enum ISO { not_iso = 0, x_iso = 1, y_iso = 2, W_iso = 3, S_iso = 4, E_iso = 5, N_iso = 6 };

    ON::object_type ObjectType() const override { return ON::surface_object; }

    // dir 0 is the first parameter (s or u), 1 the second (t or v).
    virtual ON_Interval Domain(int dir) const = 0;
    virtual int SpanCount(int dir) const = 0;
    virtual int Degree(int dir) const = 0;

    // Point and partial derivatives up to total order der_count at (s, t),
    // v_stride doubles apart in the order point, Ds, Dt, Dss, Dst, Dtt, ...
    virtual bool Evaluate(double s, double t, int der_count, int v_stride, double* v, int side = 0,
                          int* hint = nullptr) const = 0;
    ON_3dPoint PointAt(double s, double t) const;
    // Unit normal Ds x Dt; zero where the surface is singular.
    ON_3dVector NormalAt(double s, double t) const;

    // The surface as a NURBS surface with the same domain: 0 failure,
    // 1 exact, 2 approximate.
    virtual int GetNurbForm(ON_NurbsSurface& nurbs_surface, double tolerance = 0.0) const = 0;
    virtual int HasNurbForm() const { return 1; }

    // The surface as a brep of one face over its whole domain: an outer loop
    // of four trims along the sides of the domain (south, east, north, west),
    // singular where a side collapses to a point and seams where the surface
    // closes on itself; the edges are the NURBS forms of the boundary iso
    // curves. Fills brep when given (its old content is dropped, also on
    // failure), else a new one; null when the surface has no valid 3-D NURBS
    // form.
    virtual ON_Brep* BrepForm(ON_Brep* brep = nullptr) const;
};
