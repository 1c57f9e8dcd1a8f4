/*
 * Value type for 2-D directions, with scaling, addition, dot product and component equality.
 */
#pragma once

// A direction in 2-D; the default constructor leaves it uninitialised.
class ON_2dVector
{
  public:
    double x, y;

    ON_2dVector() = default;
    ON_2dVector(double x_, double y_) : x(x_), y(y_) {}

    ON_2dVector operator*(double s) const { return {x * s, y * s}; }
    ON_2dVector operator+(const ON_2dVector& v) const { return {x + v.x, y + v.y}; }
    // Dot product; for example (1,2)*(3,4) gives 3 + 8 = 11.
    double operator*(const ON_2dVector& v) const { return x * v.x + y * v.y; }
    // Exact comparison with no tolerance.
    bool operator==(const ON_2dVector& v) const { return x == v.x && y == v.y; }

    double Length() const;
    bool Unitize();
};
