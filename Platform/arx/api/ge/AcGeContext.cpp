/*
 * Defines the shared default tolerance, built from AcGeTol's default values.
 */
#include "AcGeContext.h"

AcGeTol AcGeContext::gTol;
