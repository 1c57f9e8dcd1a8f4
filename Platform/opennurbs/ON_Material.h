#pragma once

#include "ON_Color.h"
#include "ON_Object.h"
#include "ON_UUID.h"
#include "ON_wString.h"

// A render material of a model: its colours and surface properties. Texture
// maps are not kept.
class ON_Material : public ON_Object
{
    ON_OBJECT_DECLARE(ON_Material);

  public:
    // Shine and transparency in range, a refraction index that is not negative.
    bool IsValid(ON_TextLog* text_log = nullptr) const override;
    bool Write(ON_BinaryArchive& archive) const override;
    bool Read(ON_BinaryArchive& archive) override;
    void Default();

    void SetMaterialName(const wchar_t* name) { m_material_name = name ? name : L""; }

    // Highest shine.
    static constexpr double MaxShine = 255.0;

    int m_material_index = -1;
    ON_UUID m_material_id = ON_nil_uuid;
    ON_wString m_material_name;
    // Library of the renderer that made it (kept, not used).
    ON_wString m_flamingo_library;
    ON_UUID m_plugin_id = ON_nil_uuid;
    ON_Color m_ambient{0u};
    ON_Color m_diffuse{ON_Color(128, 128, 128)};
    ON_Color m_emission{0u};
    ON_Color m_specular{ON_Color(255, 255, 255)};
    ON_Color m_reflection{ON_Color(255, 255, 255)};
    ON_Color m_transparent{ON_Color(255, 255, 255)};
    double m_index_of_refraction = 1.0;
    // 0 (none) to 1 (mirror).
    double m_reflectivity = 0.0;
    // 0 to MaxShine.
    double m_shine = 0.0;
    // 0 opaque to 1 clear.
    double m_transparency = 0.0;
    bool m_bShareable = false;
    bool m_bDisableLighting = false;
};
