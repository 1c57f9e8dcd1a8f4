/*
 * Registers the VERTEX class as an entity class.
 */
#include "AcDbVertex.h"

ARX_DEFINE_MEMBERS(AcDbVertex, AcDbEntity, L"VERTEX")
