// The host's colours of the AutoCAD Color Index, built from the rule that
// spaces ACI 10 to 249 over 24 hues, five values and two saturations, with
// the fixed colours 1 to 9 and the greys 250 to 255.
#pragma once

#include <cstdint>

struct AciRgb
{
    std::uint8_t red = 255;
    std::uint8_t green = 255;
    std::uint8_t blue = 255;
    bool operator==(const AciRgb&) const = default;
};

class AciPalette
{
  public:
    // The palette colour of ACI 1 to 255; white for any other index.
    static AciRgb color(int aci);
    // What the hue rule alone gives for ACI 10 to 249 (no exception applied).
    static AciRgb ruleColor(int aci);
    // The palette index whose colour lies nearest (least squared distance) to
    // the given one; the lowest index wins a tie.
    static int nearestIndex(AciRgb rgb);
};
