#pragma once

#include "ON_Color.h"
#include "ON_Object.h"
#include "ON_SimpleArray.h"
#include "ON_UUID.h"
#include "ON_wString.h"

// What a model keeps about each object besides its geometry: id, name,
// layer, colour and where the colour comes from, groups, visibility.
// The defaults are those of a new object: nil id, layer 0, no material,
// black, everything taken from the layer, normal mode, wire density 1, visible.
class ON_3dmObjectAttributes : public ON_Object
{
    ON_OBJECT_DECLARE(ON_3dmObjectAttributes);

  public:
    // A non-nil id and a layer index that is not negative.
    bool IsValid(ON_TextLog* text_log = nullptr) const override;
    bool Write(ON_BinaryArchive& archive) const override;
    bool Read(ON_BinaryArchive& archive) override;
    // Back to the defaults.
    void Default();

    ON::object_mode Mode() const { return m_mode; }
    void SetMode(ON::object_mode mode) { m_mode = mode; }
    ON::object_color_source ColorSource() const { return m_color_source; }
    void SetColorSource(ON::object_color_source source) { m_color_source = source; }
    bool IsVisible() const { return m_bVisible; }
    void SetVisible(bool bVisible) { m_bVisible = bVisible; }

    int GroupCount() const { return m_group.Count(); }
    // Adds a group index once; false for a negative index.
    bool AddToGroup(int group_index);
    bool IsInGroup(int group_index) const;
    void RemoveFromGroup(int group_index);

    ON_UUID m_uuid = ON_nil_uuid;
    ON_wString m_name;
    ON_wString m_url;
    int m_layer_index = 0;
    int m_linetype_index = -1;
    int m_material_index = -1;
    ON_Color m_color;
    ON_Color m_plot_color;
    double m_plot_weight_mm = 0.0;
    // Arrowhead bits of curves: 1 at the start, 2 at the end.
    int m_object_decoration = 0;
    int m_wire_density = 1;
    // 0 model space, 1 page space.
    int m_space = 0;
    ON_SimpleArray<int> m_group;

  private:
    ON::object_mode m_mode = ON::normal_object;
    ON::object_color_source m_color_source = ON::color_from_layer;
    ON::object_linetype_source m_linetype_source = ON::linetype_from_layer;
    ON::object_material_source m_material_source = ON::material_from_layer;
    ON::plot_color_source m_plot_color_source = ON::plot_color_from_layer;
    ON::plot_weight_source m_plot_weight_source = ON::plot_weight_from_layer;
    bool m_bVisible = true;
};
