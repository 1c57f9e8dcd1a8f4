// A vertex of a 2D polyline; its position is in the polyline's object
// coordinate system. Its bulge bends the segment to the next vertex into an
// arc (see ArxBulge).
#pragma once

#include "ArxPlacedVertex.h"

class AcDb2dVertex : public ArxPlacedVertex
{
    ARX_DECLARE_MEMBERS(AcDb2dVertex)
    ARX_DECLARE_CLONE(AcDb2dVertex)
    ARX_PLAIN_DATA(AcDb2dVertex)

  public:
    AcDb2dVertex() = default;
    explicit AcDb2dVertex(const AcGePoint3d& position, double bulge = 0.0)
        : ArxPlacedVertex(position), m_bulge(bulge)
    {
    }

    double bulge() const { return m_bulge; }
    // eInvalidInput for a bulge that is not finite.
    Acad::ErrorStatus setBulge(double bulge);

  private:
    AcDb2dVertex(const AcDb2dVertex&) = default;

    double m_bulge = 0.0;
};
