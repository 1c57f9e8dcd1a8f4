#pragma once

class ON_3dPoint;
class ON_3dVector;

// Implicit plane a*x + b*y + c*z + d = 0 stored as (x, y, z, d).
class ON_PlaneEquation
{
  public:
    double x = 0.0, y = 0.0, z = 0.0, d = 0.0;

    // Unit normal through point; false (and zeros) for a zero normal.
    bool Create(const ON_3dPoint& point, const ON_3dVector& normal);
    bool IsValid() const;
};
