#include "AcDbLine.h"

ARX_DEFINE_MEMBERS(AcDbLine, AcDbEntity, L"LINE")

Acad::ErrorStatus AcDbLine::setStartPoint(const AcGePoint3d& point)
{
    if (Acad::ErrorStatus es = assertWriteEnabled(); es != Acad::eOk)
        return es;
    m_start = point;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbLine::setEndPoint(const AcGePoint3d& point)
{
    if (Acad::ErrorStatus es = assertWriteEnabled(); es != Acad::eOk)
        return es;
    m_end = point;
    return Acad::eOk;
}
