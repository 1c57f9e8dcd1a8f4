#pragma once

#include <concepts>

// A colour packed as 0xAABBGGRR: red in the lowest byte, alpha in the
// highest, where alpha 0 means opaque.
class ON_Color
{
  public:
    ON_Color() = default;
    // Any integer type (COLORREF, unsigned long, int...) holding 0xAABBGGRR.
    template <std::integral I> ON_Color(I argb) : m_color(static_cast<unsigned int>(argb)) {}
    ON_Color(int red, int green, int blue, int alpha = 0);

    operator unsigned int() const { return m_color; }

    int Red() const { return int(m_color & 0xFF); }
    int Green() const { return int(m_color >> 8 & 0xFF); }
    int Blue() const { return int(m_color >> 16 & 0xFF); }
    int Alpha() const { return int(m_color >> 24 & 0xFF); }

    double FractionRed() const { return Red() / 255.0; }
    double FractionGreen() const { return Green() / 255.0; }
    double FractionBlue() const { return Blue() / 255.0; }
    double FractionAlpha() const { return Alpha() / 255.0; }

    // Components are clamped to 0..255; SetRGB leaves alpha 0.
    void SetRGB(int red, int green, int blue);
    void SetRGBA(int red, int green, int blue, int alpha);

  private:
    unsigned int m_color = 0;
};
