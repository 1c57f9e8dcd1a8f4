/*
 * Stores a polyline record's position; setPosition changes it only when the record is open for
 * write.
 */
#include "AcDbVertex.h"

ARX_DEFINE_MEMBERS(AcDbVertex, AcDbEntity, L"VERTEX")

Acad::ErrorStatus AcDbVertex::setPosition(const AcGePoint3d& position)
{
    if (Acad::ErrorStatus es = assertWriteEnabled(); es != Acad::eOk)
        return es;
    m_position = position;
    return Acad::eOk;
}
