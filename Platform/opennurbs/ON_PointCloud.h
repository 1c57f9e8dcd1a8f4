#pragma once

#include "ON_3dPointArray.h"
#include "ON_Color.h"
#include "ON_Geometry.h"
#include "ON_Plane.h"
#include "ON_SimpleArray.h"

// A set of points, with optional per-point normals and colours.
class ON_PointCloud : public ON_Geometry
{
    ON_OBJECT_DECLARE(ON_PointCloud);

  public:
    ON::object_type ObjectType() const override { return ON::pointset_object; }
    // Every point valid; normals and colours either absent or one per point.
    // An empty cloud is valid, so that writing no points still writes a cloud.
    bool IsValid(ON_TextLog* text_log = nullptr) const override;
    bool Write(ON_BinaryArchive& archive) const override;
    bool Read(ON_BinaryArchive& archive) override;
    int Dimension() const override { return 3; }
    bool GetBBox(double* boxmin, double* boxmax, bool bGrowBox = false) const override;
    bool Transform(const ON_Xform& xform) override;

    int PointCount() const { return m_P.Count(); }
    void AppendPoint(const ON_3dPoint& pt) { m_P.Append(pt); }
    bool HasPointNormals() const { return m_N.Count() > 0 && m_N.Count() == m_P.Count(); }
    void Destroy();

    ON_3dPointArray m_P;
    // Plane the points lie in, when m_flags bit 0 is set.
    ON_Plane m_plane;
    ON_BoundingBox m_bbox;
    unsigned int m_flags = 0;
    ON_SimpleArray<ON_3dVector> m_N;
    ON_SimpleArray<ON_Color> m_C;
};
