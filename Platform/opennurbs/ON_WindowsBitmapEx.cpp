#include "ON_WindowsBitmapEx.h"

ON_OBJECT_IMPLEMENT(ON_WindowsBitmapEx, ON_WindowsBitmap, "203AFC17-BCC9-44FB-A07B-7F5C31BD5ED9");
