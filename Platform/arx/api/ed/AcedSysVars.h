// Reading and setting system variables by name.
#pragma once

#include "AdsResbuf.h"

// RTNORM fills the buffer: restype becomes the variable's own type and a text
// is a new copy that acutRelRb frees. RTERROR for an unknown name.
int acedGetVar(const ACHAR* name, resbuf* value);
// RTNORM when set; RTERROR for an unknown or read-only variable, a value of
// another type, or one outside the variable's range.
int acedSetVar(const ACHAR* name, const resbuf* value);
