#include "ON_AngularDimension2.h"

ON_OBJECT_IMPLEMENT(ON_AngularDimension2, ON_Annotation2, "841BC40B-A971-4A8E-94E5-BBA26D67348E");
