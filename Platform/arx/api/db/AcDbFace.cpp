/*
 * Stores the four corners of a 3D face, sets one corner by an index from 0 to 3, and applies any
 * matrix to all four corners without a conformal check.
 */
#include "AcDbFace.h"

ARX_DEFINE_MEMBERS(AcDbFace, AcDbEntity, L"3DFACE")

Acad::ErrorStatus AcDbFace::setVertexAt(Adesk::UInt16 index, const AcGePoint3d& point)
{
    if (index > 3)
        return Acad::eInvalidIndex;
    return setMember(m_corners[index], point);
}

Acad::ErrorStatus AcDbFace::transformBy(const AcGeMatrix3d& matrix)
{
    if (Acad::ErrorStatus es = assertWriteEnabled(); es != Acad::eOk)
        return es;
    for (AcGePoint3d& corner : m_corners)
        corner = matrix * corner;
    return Acad::eOk;
}
