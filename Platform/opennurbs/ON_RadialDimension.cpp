/*
 * Registers the radius dimension class under its class id.
 */
#include "ON_RadialDimension.h"

ON_OBJECT_IMPLEMENT(ON_RadialDimension, ON_Annotation, "5DE6B20E-486B-11D4-8014-0010830122F0");
