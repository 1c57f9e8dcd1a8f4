#include "AcDbCircle.h"

ARX_DEFINE_MEMBERS(AcDbCircle, AcDbEntity, L"CIRCLE")
