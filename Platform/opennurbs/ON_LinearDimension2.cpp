/*
 * Registers ON_LinearDimension2 with the runtime class system, under ON_Annotation2 and with its
 * class id.
 */
#include "ON_LinearDimension2.h"

ON_OBJECT_IMPLEMENT(ON_LinearDimension2, ON_Annotation2, "BD57F33B-A1B2-46E9-9C6E-AF09D30FFDDE");
