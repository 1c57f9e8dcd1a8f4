/*
 * Builds the 256-entry ACI colour table once, on first use: fixed colours for 1 to 9, the hue rule
 * for 10 to 249 with one entry overridden, and greys for 250 to 255. color() looks entries up, and
 * nearestIndex() searches the whole table.
 */
#include "AciPalette.h"

#include <array>
#include <cmath>

namespace {

constexpr AciRgb kFixed[9] = {{255, 0, 0},   {255, 255, 0},   {0, 255, 0},     {0, 255, 255},  {0, 0, 255},
                              {255, 0, 255}, {255, 255, 255}, {128, 128, 128}, {192, 192, 192}};
constexpr std::uint8_t kGreys[6] = {84, 118, 152, 187, 221, 255};

// The one entry the palette keeps apart from the rule.
constexpr int kExceptionIndex = 112;
constexpr AciRgb kExceptionColor = {0, 166, 64};

// Rounds half up. 255 x 0.3 is 76.5 and must give 77, but 0.3 is a little
// below 0.3 in binary, hence the small allowance.
std::uint8_t channel(double c)
{
    return static_cast<std::uint8_t>(std::floor(255.0 * c + 0.5 + 1e-9));
}

std::array<AciRgb, 256> buildPalette()
{
    // Entry 0 is never assigned and keeps AciRgb's default white; color() never reads it.
    std::array<AciRgb, 256> p{};
    for (int i = 1; i <= 9; ++i)
        p[i] = kFixed[i - 1];
    for (int i = 10; i <= 249; ++i)
        p[i] = AciPalette::ruleColor(i);
    // This comes after the rule loop, so the fixed value replaces what the rule gave.
    p[kExceptionIndex] = kExceptionColor;
    for (int i = 250; i <= 255; ++i)
        p[i] = {kGreys[i - 250], kGreys[i - 250], kGreys[i - 250]};
    return p;
}

const std::array<AciRgb, 256>& palette()
{
    // A function-local static is built once, on the first call, and that initialization is
    // thread-safe.
    static const std::array<AciRgb, 256> p = buildPalette();
    return p;
}

} // namespace

AciRgb AciPalette::ruleColor(int aci)
{
    if (aci < 10 || aci > 249)
        return {};
    // t picks the hue in steps of 15 degrees, from 0 for ACI 10 to 345 for 240 to 249. d picks the
    // value by d/2 and halves the saturation when d is odd.
    const int t = aci / 10;
    const int d = aci % 10;
    static constexpr double kValues[5] = {1.0, 0.65, 0.5, 0.3, 0.15};
    const double v = kValues[d / 2];
    const double s = d % 2 == 0 ? 1.0 : 0.5;
    const double h = 15.0 * (t - 1) / 60.0;
    const int sector = static_cast<int>(h);
    const double f = h - sector;
    // This is the usual HSV-to-RGB step. For ACI 13: t = 1 and d = 3, so v = 0.65, s = 0.5 and h =
    // f = 0. That gives p = r = 0.325 and sector 0, which picks (v, r, p) and comes out as (166,
    // 83, 83).
    const double p = v * (1 - s), q = v * (1 - s * f), r = v * (1 - s * (1 - f));
    // Red, green and blue of each sector, as indexes into (v, r, p, q).
    static constexpr int kPick[6][3] = {{0, 1, 2}, {3, 0, 2}, {2, 0, 1}, {2, 3, 0}, {1, 2, 0}, {0, 2, 3}};
    const double values[4] = {v, r, p, q};
    const int* pick = kPick[sector];
    return {channel(values[pick[0]]), channel(values[pick[1]]), channel(values[pick[2]])};
}

AciRgb AciPalette::color(int aci)
{
    if (aci < 1 || aci > 255)
        return {};
    return palette()[aci];
}

int AciPalette::nearestIndex(AciRgb rgb)
{
    int best = 1;
    // -1 marks "nothing compared yet"; the strict < then keeps the earlier, lower index on a tie.
    long bestDistance = -1;
    // The search starts at 1, so index 0 is never returned.
    for (int i = 1; i <= 255; ++i) {
        const AciRgb& c = palette()[i];
        const long dr = c.red - rgb.red, dg = c.green - rgb.green, db = c.blue - rgb.blue;
        const long distance = dr * dr + dg * dg + db * db;
        if (bestDistance < 0 || distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}
