/*
 * Class record for ON_WindowsBitmap, declared with ON_Bitmap as its base.
 */
#include "ON_WindowsBitmap.h"

ON_OBJECT_IMPLEMENT(ON_WindowsBitmap, ON_Bitmap, "390465EB-3721-11D4-800B-0010830122F0");
