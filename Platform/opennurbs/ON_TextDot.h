#pragma once

#include "ON_Geometry.h"
#include "ON_wString.h"

// A text label at a point, drawn at a fixed screen size.
class ON_TextDot : public ON_Geometry
{
    ON_OBJECT_DECLARE(ON_TextDot);

  public:
    // Display bits of m_display.
    enum { on_top = 1, transparent = 2, bold = 4, italic = 8 };

    ON::object_type ObjectType() const override { return ON::text_dot; }
    // A valid point.
    bool IsValid(ON_TextLog* text_log = nullptr) const override;
    bool Write(ON_BinaryArchive& archive) const override;
    bool Read(ON_BinaryArchive& archive) override;
    int Dimension() const override { return 3; }
    bool GetBBox(double* boxmin, double* boxmax, bool bGrowBox = false) const override;
    bool Transform(const ON_Xform& xform) override;

    ON_3dPoint m_point{0.0, 0.0, 0.0};
    // Height in points.
    int m_height = 14;
    ON_wString m_text;
    ON_wString m_fontface{L"Arial"};
    int m_display = 0;
};
