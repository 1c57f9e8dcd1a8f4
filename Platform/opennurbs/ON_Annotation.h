#pragma once

#include "ON_2dPointArray.h"
#include "ON_Geometry.h"
#include "ON_Plane.h"
#include "ON_wString.h"

// Base of the annotation objects of version 2 models: text, leaders and
// dimensions lying in m_plane with their points in plane coordinates.
class ON_Annotation : public ON_Geometry
{
    ON_OBJECT_DECLARE(ON_Annotation);

  public:
    bool Write(ON_BinaryArchive& archive) const override;
    bool Read(ON_BinaryArchive& archive) override;

    ON::object_type ObjectType() const override { return ON::annotation_object; }
    // A valid plane and a type other than dtNothing.
    bool IsValid(ON_TextLog* text_log = nullptr) const override;
    int Dimension() const override { return 3; }
    bool GetBBox(double* boxmin, double* boxmax, bool bGrowBox = false) const override;
    bool Transform(const ON_Xform& xform) override;

    ON::eAnnotationType m_type = ON::dtNothing;
    ON_Plane m_plane;
    ON_2dPointArray m_points;
    ON_wString m_usertext;
    ON_wString m_defaulttext;
    bool m_userpositionedtext = false;
};
