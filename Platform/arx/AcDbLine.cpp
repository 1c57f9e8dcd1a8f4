#include "AcDbLine.h"

ARX_DEFINE_MEMBERS(AcDbLine, AcDbEntity, L"LINE")
