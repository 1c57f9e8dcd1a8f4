/*
 * Builds packed colours from components, clamping each to 0..255 before shifting it into its byte.
 */
#include "ON_Color.h"

#include <algorithm>

namespace {

unsigned int Byte(int v)
{
    return unsigned(std::clamp(v, 0, 255));
}

} // namespace

ON_Color::ON_Color(int red, int green, int blue, int alpha)
{
    SetRGBA(red, green, blue, alpha);
}

void ON_Color::SetRGB(int red, int green, int blue)
{
    SetRGBA(red, green, blue, 0);
}

void ON_Color::SetRGBA(int red, int green, int blue, int alpha)
{
    // E.g. SetRGBA(300, -5, 16, 0) stores 0x001000FF.
    m_color = Byte(red) | Byte(green) << 8 | Byte(blue) << 16 | Byte(alpha) << 24;
}
