/*
 * Stores the new position through setMember and returns that call's status.
 */
#include "ArxPlacedVertex.h"

Acad::ErrorStatus ArxPlacedVertex::setPosition(const AcGePoint3d& position)
{
    return setMember(m_position, position);
}
