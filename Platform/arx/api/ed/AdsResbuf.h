// Result buffers: typed values that the host and its callers exchange, and
// the host's text allocation. A text held by a result buffer is allocated with
// acutNewString and freed by acutRelRb.
#pragma once

#include "AdsTypes.h"

union ads_u_val {
    ads_real rreal;
    ads_real rpoint[3];
    Adesk::Int16 rint;
    ACHAR* rstring;
    Adesk::Int32 rlong;
    ads_name rlname;
};

struct resbuf
{
    resbuf* rbnext;
    short restype;
    ads_u_val resval;
};

// A new zeroed buffer of the given type; release it with acutRelRb.
resbuf* acutNewRb(int type);
// Releases a chain of buffers and the texts they hold.
int acutRelRb(resbuf* rb);

// A new copy of a text (null for null); free it with acutDelString.
int acutNewString(const ACHAR* source, ACHAR*& copy);
void acutDelString(ACHAR*& text);
