/*
 * Defines the shared origin constant at (0, 0, 0).
 */
#include "AcGePoint3d.h"

const AcGePoint3d AcGePoint3d::kOrigin(0.0, 0.0, 0.0);
