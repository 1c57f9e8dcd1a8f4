/*
 * Names the 3D polyline POLYLINE and passes appended vertices to the shared record store.
 */
#include "AcDb3dPolyline.h"

#include "AcDb3dPolylineVertex.h"

ARX_DEFINE_MEMBERS(AcDb3dPolyline, ArxVertexPolyline, L"POLYLINE")

Acad::ErrorStatus AcDb3dPolyline::appendVertex(AcDb3dPolylineVertex* vertex)
{
    return appendRecord(vertex);
}
