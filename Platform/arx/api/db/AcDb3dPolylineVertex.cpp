/*
 * Supplies the members that ARX_DECLARE_MEMBERS declares, under the entity name VERTEX.
 */
#include "AcDb3dPolylineVertex.h"

ARX_DEFINE_MEMBERS(AcDb3dPolylineVertex, AcDbVertex, L"VERTEX")
