#pragma once

#include "ON_BoundingBox.h"
#include "ON_Geometry.h"
#include "ON_UUID.h"
#include "ON_Xform.h"

// A placement of an instance definition: the definition's objects under m_xform.
class ON_InstanceRef : public ON_Geometry
{
    ON_OBJECT_DECLARE(ON_InstanceRef);

  public:
    // The identity placement of no definition.
    ON_InstanceRef();

    ON::object_type ObjectType() const override { return ON::instance_reference; }
    // A non-nil definition id and a valid transformation.
    bool IsValid(ON_TextLog* text_log = nullptr) const override;
    bool Write(ON_BinaryArchive& archive) const override;
    bool Read(ON_BinaryArchive& archive) override;
    int Dimension() const override { return 3; }
    bool GetBBox(double* boxmin, double* boxmax, bool bGrowBox = false) const override;
    // Applies xform after the placement.
    bool Transform(const ON_Xform& xform) override;

    ON_UUID m_instance_definition_uuid = ON_nil_uuid;
    ON_Xform m_xform;
    // Box of the placed objects as recorded; follows Transform.
    ON_BoundingBox m_bbox;
};
