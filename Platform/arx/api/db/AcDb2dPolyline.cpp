/*
 * Adds the 2D polyline's own rules to the shared vertex polyline: positions are placed at its
 * elevation in its normal's plane, and bulges are read from 2D vertices.
 */
#include "AcDb2dPolyline.h"

#include <cmath>

#include "AcDb2dVertex.h"
#include "DxfEntityGroups.h"

ARX_DEFINE_MEMBERS(AcDb2dPolyline, ArxVertexPolyline, L"POLYLINE")

Acad::ErrorStatus AcDb2dPolyline::appendVertex(AcDb2dVertex* vertex)
{
    return appendRecord(vertex);
}

Acad::ErrorStatus AcDb2dPolyline::setNormal(const AcGeVector3d& normal)
{
    return setUnitVector(m_normal, normal);
}

AcGePoint3d AcDb2dPolyline::placed(const AcGePoint3d& position) const
{
    // The vertex's own z is dropped and the elevation takes its place.
    return DxfEntityGroups::toWorld(AcGePoint3d(position.x, position.y, m_elevation), m_normal);
}

double AcDb2dPolyline::bulgeOf(const AcDbVertex& vertex) const
{
    const AcDb2dVertex* v = AcDb2dVertex::cast(&vertex);
    return v ? v->bulge() : 0.0;
}
