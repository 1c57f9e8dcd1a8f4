#pragma once

#include "ON_BoundingBox.h"
#include "ON_Geometry.h"
#include "ON_SimpleArray.h"
#include "ON_UUID.h"
#include "ON_wString.h"

// A block definition: a named, identified group of model objects (listed by
// their ids in m_object_uuid) that instance references place.
class ON_InstanceDefinition : public ON_Geometry
{
    ON_OBJECT_DECLARE(ON_InstanceDefinition);

  public:
    // Numbering as in 3DM files.
    enum IDEF_UPDATE_TYPE {
        static_def = 0,
        embedded_def = 1,
        linked_and_embedded_def = 2,
        linked_def = 3,
        idef_update_type_unset = -1
    };

    ON::object_type ObjectType() const override { return ON::instance_definition; }
    // A non-nil id.
    bool IsValid(ON_TextLog* text_log = nullptr) const override;
    bool Write(ON_BinaryArchive& archive) const override;
    bool Read(ON_BinaryArchive& archive) override;
    int Dimension() const override { return 3; }
    // The recorded box of the member objects.
    bool GetBBox(double* boxmin, double* boxmax, bool bGrowBox = false) const override;
    bool Transform(const ON_Xform& xform) override;

    const wchar_t* Name() const { return m_name; }
    void SetName(const wchar_t* name) { m_name = name ? name : L""; }
    const wchar_t* Description() const { return m_description; }
    ON_UUID Uuid() const { return m_uuid; }
    void SetUuid(const ON_UUID& uuid) { m_uuid = uuid; }
    ON_BoundingBox BoundingBox() const { return m_bbox; }
    void SetBoundingBox(const ON_BoundingBox& bbox) { m_bbox = bbox; }

    ON_UUID m_uuid = ON_nil_uuid;
    // Ids of the model objects that make up the definition.
    ON_SimpleArray<ON_UUID> m_object_uuid;
    ON_wString m_name;
    ON_wString m_description;
    ON_wString m_url;
    ON_wString m_url_tag;
    ON_BoundingBox m_bbox;
    IDEF_UPDATE_TYPE m_idef_update_type = static_def;
    // Path of the file a linked definition comes from.
    ON_wString m_source_archive;
    bool m_source_bRelativePath = false;
    ON::unit_system m_us = ON::no_unit_system;
    double m_meters_per_unit = 0.0;
    ON_wString m_custom_unit_name;
    // 1: nested linked definitions are not updated.
    int m_idef_update_depth = 0;
};
