/*
 * Defines the class data for polygon mesh vertices, naming AcDbVertex and VERTEX.
 */
#include "AcDbPolygonMeshVertex.h"

ARX_DEFINE_MEMBERS(AcDbPolygonMeshVertex, AcDbVertex, L"VERTEX")
