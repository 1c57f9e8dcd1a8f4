/*
 * Implements a line whose curve parameter is arc length: it runs from 0 at the start point to the
 * segment's length at the end, so distance equals parameter.
 */
#include "AcDbLine.h"

ARX_DEFINE_MEMBERS(AcDbLine, AcDbCurve, L"LINE")

Acad::ErrorStatus AcDbLine::getStartParam(double& param) const
{
    param = 0.0;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbLine::getEndParam(double& param) const
{
    param = (m_end - m_start).length();
    return Acad::eOk;
}

AcGePoint3d AcDbLine::pointAt(double param) const
{
    const AcGeVector3d d = m_end - m_start;
    const double length = d.length();
    // Moves the fraction param/length of the way along: start (0,0,0), end (3,4,0) and param 2.5
    // give (1.5,2,0); a zero-length line gives the start for any param, with no division by zero.
    return length > 0.0 ? m_start + d * (param / length) : m_start;
}

double AcDbLine::distAt(double param) const
{
    return param;
}

Acad::ErrorStatus AcDbLine::transformBy(const AcGeMatrix3d& matrix)
{
    // Leaves both points untouched unless the line is open for write.
    if (Acad::ErrorStatus es = assertWriteEnabled(); es != Acad::eOk)
        return es;
    m_start = matrix * m_start;
    m_end = matrix * m_end;
    return Acad::eOk;
}
