/*
 * Declares an arrow object made of a tail point and a head point, reported as an annotation
 * object.
 */
#pragma once

#include "ON_Geometry.h"

// An arrow from m_tail to m_head (version 2 models).
class ON_AnnotationArrow : public ON_Geometry
{
    ON_OBJECT_DECLARE(ON_AnnotationArrow);

  public:
    bool Write(ON_BinaryArchive& archive) const override;
    bool Read(ON_BinaryArchive& archive) override;

    ON::object_type ObjectType() const override { return ON::annotation_object; }
    // Two valid, distinct points.
    bool IsValid(ON_TextLog* text_log = nullptr) const override;
    int Dimension() const override { return 3; }
    bool GetBBox(double* boxmin, double* boxmax, bool bGrowBox = false) const override;
    bool Transform(const ON_Xform& xform) override;

    // Both ends start at the origin, so a default arrow fails IsValid until they differ.
    ON_3dPoint m_tail{0.0, 0.0, 0.0};
    ON_3dPoint m_head{0.0, 0.0, 0.0};
};
