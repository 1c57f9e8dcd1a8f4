/*
 * Registers the point entity class under DXF name POINT, derived from AcDbEntity.
 */
#include "AcDbPoint.h"

ARX_DEFINE_MEMBERS(AcDbPoint, AcDbEntity, L"POINT")
