#include "KorVector.h"

#include <cmath>

#include "ON_Defines.h"

double KorVector::Angle(const ON_3dVector& from, const ON_3dVector& to, const ON_3dVector& normal,
                        int /*reserved*/)
{
    if (!from.IsValid() || !to.IsValid() || !normal.IsValid())
        return 0.0;
    ON_3dVector n = normal;
    if (!n.Unitize())
        return std::atan2(ON_CrossProduct(from, to).Length(), from * to);

    const ON_3dVector a = from - n * (from * n);
    const ON_3dVector b = to - n * (to * n);
    // Projections that are negligible against the vectors themselves carry
    // no direction.
    if (a.Length() <= ON_SQRT_EPSILON * from.Length() || b.Length() <= ON_SQRT_EPSILON * to.Length())
        return 0.0;

    double angle = std::atan2(ON_CrossProduct(a, b) * n, a * b);
    if (angle < 0.0)
        angle += 2.0 * ON_PI;
    // A turn a rounding error short of a full one is no turn at all.
    return angle >= 2.0 * ON_PI ? 0.0 : angle;
}
