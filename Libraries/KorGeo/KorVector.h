#pragma once

#include "ON_3dVector.h"

// Vector helpers.
class KorVector
{
  public:
    // Angle in radians, in [0, 2*pi), through which from turns
    // counter-clockwise about normal (right-hand rule) onto to. Both vectors
    // are first projected onto the plane perpendicular to normal, so neither
    // needs to be a unit vector nor to lie in that plane. Gives 0 when either
    // projection vanishes or an input is not finite; with a zero normal, the
    // unsigned angle between from and to in [0, pi]. The last argument is
    // reserved and takes 0.
    static double Angle(const ON_3dVector& from, const ON_3dVector& to, const ON_3dVector& normal,
                        int reserved);
};
