/*
 * Refuses a bulge that is NaN or infinite before storing it.
 */
#include "AcDb2dVertex.h"

#include <cmath>

ARX_DEFINE_MEMBERS(AcDb2dVertex, AcDbVertex, L"VERTEX")

Acad::ErrorStatus AcDb2dVertex::setBulge(double bulge)
{
    if (!std::isfinite(bulge))
        return Acad::eInvalidInput;
    return setMember(m_bulge, bulge);
}
