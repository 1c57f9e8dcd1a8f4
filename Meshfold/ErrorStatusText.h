// The text of a host status code (an Acad::ErrorStatus value), as the
// plug-in's error texts show it.
#pragma once

#include "mfc.h"

// The code's text, or an empty text for a code that has none.
CString ErrorStatusText(int code);
