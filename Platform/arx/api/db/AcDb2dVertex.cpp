#include "AcDb2dVertex.h"

ARX_DEFINE_MEMBERS(AcDb2dVertex, AcDbVertex, L"VERTEX")
