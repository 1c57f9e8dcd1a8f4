#pragma once

#include "ON_3dPoint.h"
#include "ON_3dmUnitsAndTolerances.h"
#include "ON_Color.h"
#include "ON_wString.h"

// The settings section of a model: units and tolerances, and what new
// objects get (current layer, material, colour, font, dimension style).
class ON_BinaryArchive;

class ON_3dmSettings
{
  public:
    void Default() { *this = ON_3dmSettings(); }
    // The records of the settings table (without its end mark).
    bool Write(ON_BinaryArchive& archive) const;
    bool Read(ON_BinaryArchive& archive);

    ON_wString m_model_URL;
    ON_3dPoint m_model_basepoint{0.0, 0.0, 0.0};
    ON_3dmUnitsAndTolerances m_ModelUnitsAndTolerances;
    ON_3dmUnitsAndTolerances m_PageUnitsAndTolerances;
    int m_current_layer_index = 0;
    int m_current_material_index = -1;
    ON::object_material_source m_current_material_source = ON::material_from_layer;
    ON_Color m_current_color;
    ON::object_color_source m_current_color_source = ON::color_from_layer;
    int m_current_wire_density = 1;
    int m_current_font_index = 0;
    int m_current_dimstyle_index = 0;
    double m_linetype_display_scale = 1.0;
};
