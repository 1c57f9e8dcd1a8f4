#include "AcDbArc.h"

ARX_DEFINE_MEMBERS(AcDbArc, AcDbEntity, L"ARC")
