#include "ON_AngularDimension.h"

ON_OBJECT_IMPLEMENT(ON_AngularDimension, ON_Annotation, "5DE6B20F-486B-11D4-8014-0010830122F0");
