#include "ON_EmbeddedBitmap.h"

ON_OBJECT_IMPLEMENT(ON_EmbeddedBitmap, ON_Bitmap, "772E6FC1-B17B-4FC4-8F54-5FDA511D76D2");
