// The global geometry settings: the tolerance that comparisons use by default.
#pragma once

#include "AcGeTol.h"

struct AcGeContext
{
    static AcGeTol gTol;
};
