/*
 * Registers the radius dimension class under its class id.
 */
#include "ON_RadialDimension2.h"

ON_OBJECT_IMPLEMENT(ON_RadialDimension2, ON_Annotation2, "B2B683FC-7964-4E96-B1F9-9B356A76B08B");
