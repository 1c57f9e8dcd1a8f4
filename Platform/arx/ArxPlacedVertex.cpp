/*
 * Changes the vertex point only after the write check passes, and otherwise returns that check's
 * status.
 */
#include "ArxPlacedVertex.h"

Acad::ErrorStatus ArxPlacedVertex::setPosition(const AcGePoint3d& position)
{
    if (Acad::ErrorStatus es = assertWriteEnabled(); es != Acad::eOk)
        return es;
    m_position = position;
    return Acad::eOk;
}
