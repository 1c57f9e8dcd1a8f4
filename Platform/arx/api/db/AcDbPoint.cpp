/*
 * Transforms a point entity by applying the matrix to its position, which works only when the
 * entity may be written.
 */
#include "AcDbPoint.h"

ARX_DEFINE_MEMBERS(AcDbPoint, AcDbEntity, L"POINT")

Acad::ErrorStatus AcDbPoint::transformBy(const AcGeMatrix3d& matrix)
{
    return setMember(m_position, matrix * m_position);
}
