#pragma once

#include "ON_Color.h"
#include "ON_Object.h"
#include "ON_UUID.h"
#include "ON_wString.h"

// A layer of a model. The default layer has an empty name, black colour,
// index -1, no IGES level, material or linetype, an unset plot colour, plot
// weight 0, nil ids, and is visible, unlocked and expanded.
class ON_Layer : public ON_Object
{
    ON_OBJECT_DECLARE(ON_Layer);

  public:
    // A layer needs a name.
    bool IsValid(ON_TextLog* text_log = nullptr) const override;
    bool Write(ON_BinaryArchive& archive) const override;
    bool Read(ON_BinaryArchive& archive) override;
    void Default();

    const wchar_t* LayerName() const { return m_name; }
    bool SetLayerName(const wchar_t* name);
    ON_Color Color() const { return m_color; }
    void SetColor(ON_Color color) { m_color = color; }
    ON_Color PlotColor() const { return m_plot_color; }
    int LayerIndex() const { return m_layer_index; }
    void SetLayerIndex(int index) { m_layer_index = index; }
    int IgesLevel() const { return m_iges_level; }
    bool IsVisible() const { return m_bVisible; }
    void SetVisible(bool bVisible) { m_bVisible = bVisible; }
    bool IsLocked() const { return m_bLocked; }
    void SetLocked(bool bLocked) { m_bLocked = bLocked; }

    int m_layer_index = -1;
    ON_UUID m_layer_id = ON_nil_uuid;
    ON_UUID m_parent_layer_id = ON_nil_uuid;
    ON_UUID m_display_material_id = ON_nil_uuid;
    int m_iges_level = -1;
    int m_material_index = -1;
    int m_linetype_index = -1;
    ON_Color m_color;
    // 0xFFFFFFFF: not set.
    ON_Color m_plot_color{0xFFFFFFFFu};
    double m_plot_weight_mm = 0.0;
    ON_wString m_name;
    bool m_bVisible = true;
    bool m_bLocked = false;
    bool m_bExpanded = true;
};
