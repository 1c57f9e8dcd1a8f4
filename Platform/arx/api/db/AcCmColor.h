// An entity or layer colour: by layer, by block, an AutoCAD Color Index (ACI)
// or a true colour. The default is by layer.
#pragma once

#include "AdeskTypes.h"
#include "AcadErrorStatus.h"

namespace AcCmEntityColor {
enum ColorMethod { kByLayer = 192, kByBlock = 193, kByColor = 194, kByACI = 195, kNone = 200 };
}

class AcCmColor
{
  public:
    AcCmColor() = default;

    AcCmEntityColor::ColorMethod colorMethod() const
    {
        return static_cast<AcCmEntityColor::ColorMethod>(m_method);
    }
    Acad::ErrorStatus setColorMethod(AcCmEntityColor::ColorMethod method);

    bool isByLayer() const { return m_method == AcCmEntityColor::kByLayer; }
    bool isByBlock() const { return m_method == AcCmEntityColor::kByBlock; }
    bool isByColor() const { return m_method == AcCmEntityColor::kByColor; }
    bool isByACI() const { return m_method == AcCmEntityColor::kByACI; }

    // A true colour; the components of a true colour.
    Acad::ErrorStatus setRGB(Adesk::UInt8 red, Adesk::UInt8 green, Adesk::UInt8 blue);
    Adesk::UInt8 red() const { return m_red; }
    Adesk::UInt8 green() const { return m_green; }
    Adesk::UInt8 blue() const { return m_blue; }

    // 256 by layer, 0 by block, 1..255 an ACI colour; other values are refused.
    Acad::ErrorStatus setColorIndex(Adesk::UInt16 index);
    // 256 by layer, 0 by block, the index of an ACI colour; for a true colour
    // the ACI nearest to it (see AciPalette::nearestIndex).
    Adesk::UInt16 colorIndex() const;

    bool operator==(const AcCmColor& other) const = default;

  private:
    // Six bytes in all (the method in one), so that entities stay small.
    Adesk::UInt16 m_index = 256;
    Adesk::UInt8 m_method = AcCmEntityColor::kByLayer;
    Adesk::UInt8 m_red = 0;
    Adesk::UInt8 m_green = 0;
    Adesk::UInt8 m_blue = 0;
};
