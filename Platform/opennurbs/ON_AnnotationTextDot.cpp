#include "ON_AnnotationTextDot.h"

ON_OBJECT_IMPLEMENT(ON_AnnotationTextDot, ON_Point, "8BD94E19-59E1-11D4-8018-0010830122F0");
