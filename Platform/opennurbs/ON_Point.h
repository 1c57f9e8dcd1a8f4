/*
 * Wraps a single ON_3dPoint as a geometry object, so it can be stored, cast and duplicated like
 * other objects.
 */
#pragma once

#include "ON_Geometry.h"

// A single point as an object.
class ON_Point : public ON_Geometry
{
    ON_OBJECT_DECLARE(ON_Point);

  public:
    ON_Point() = default;
    // This constructor is not explicit, so together with the conversion operator below, ON_Point
    // and ON_3dPoint convert implicitly in both directions.
    ON_Point(const ON_3dPoint& pt) : point(pt) {}
    ON_Point(double x, double y, double z) : point(x, y, z) {}
    ON_Point& operator=(const ON_3dPoint& pt);
    operator ON_3dPoint() const { return point; }

    ON::object_type ObjectType() const override { return ON::point_object; }
    // The point is finite and set.
    bool IsValid(ON_TextLog* text_log = nullptr) const override;
    bool Write(ON_BinaryArchive& archive) const override;
    bool Read(ON_BinaryArchive& archive) override;
    int Dimension() const override { return 3; }
    bool GetBBox(double* boxmin, double* boxmax, bool bGrowBox = false) const override;
    bool Transform(const ON_Xform& xform) override;

    ON_3dPoint point{0.0, 0.0, 0.0};
};
