/*
 * Registers ON_LinearDimension with the runtime class system, under ON_Annotation and with its
 * class id.
 */
#include "ON_LinearDimension.h"

ON_OBJECT_IMPLEMENT(ON_LinearDimension, ON_Annotation, "5DE6B20D-486B-11D4-8014-0010830122F0");
