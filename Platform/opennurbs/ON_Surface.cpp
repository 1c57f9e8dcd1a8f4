#include "ON_Surface.h"

ON_OBJECT_IMPLEMENT(ON_Surface, ON_Geometry, "4ED7D4E1-E947-11D3-BFE5-0010830122F0");

ON_3dPoint ON_Surface::PointAt(double s, double t) const
{
    double v[3] = {0.0, 0.0, 0.0};
    if (Dimension() > 3 || !Evaluate(s, t, 0, 3, v))
        return ON_3dPoint::UnsetPoint;
    return ON_3dPoint(v);
}

ON_3dVector ON_Surface::NormalAt(double s, double t) const
{
    double v[9] = {0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0};
    if (Dimension() > 3 || !Evaluate(s, t, 1, 3, v))
        return ON_3dVector::ZeroVector;
    ON_3dVector n = ON_CrossProduct(ON_3dVector(v + 3), ON_3dVector(v + 6));
    if (!n.Unitize())
        return ON_3dVector::ZeroVector;
    return n;
}

ON_Brep* ON_Surface::BrepForm(ON_Brep*) const
{
    return nullptr;
}
