#pragma once

class ON_2dVector;

// A point in 2-D; the default constructor leaves it uninitialised.
class ON_2dPoint
{
  public:
    double x, y;

    ON_2dPoint() = default;
    ON_2dPoint(double x_, double y_) : x(x_), y(y_) {}

    void Set(double x_, double y_)
    {
        x = x_;
        y = y_;
    }
    double& operator[](int i) { return (&x)[i]; }
    double operator[](int i) const { return (&x)[i]; }
    ON_2dPoint operator+(const ON_2dVector& v) const;
    ON_2dPoint operator-(const ON_2dVector& v) const;
    ON_2dVector operator-(const ON_2dPoint& p) const;
    bool operator==(const ON_2dPoint& p) const { return x == p.x && y == p.y; }
    bool operator!=(const ON_2dPoint& p) const { return !(*this == p); }

    double DistanceTo(const ON_2dPoint& p) const;
    bool IsValid() const;
    // Counter-clockwise rotation through angle radians about center.
    void Rotate(double angle, const ON_2dPoint& center);
};
