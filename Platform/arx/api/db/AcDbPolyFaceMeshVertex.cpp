/*
 * Defines the class data for polyface mesh vertices, naming AcDbVertex and VERTEX.
 */
#include "AcDbPolyFaceMeshVertex.h"

ARX_DEFINE_MEMBERS(AcDbPolyFaceMeshVertex, AcDbVertex, L"VERTEX")
