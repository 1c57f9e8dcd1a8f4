// Scale factors along x, y and z, as block references carry them.
#pragma once

class AcGeScale3d
{
  public:
    AcGeScale3d() = default;
    AcGeScale3d(double xx, double yy, double zz) : sx(xx), sy(yy), sz(zz) {}

    double sx = 1.0;
    double sy = 1.0;
    double sz = 1.0;
};
