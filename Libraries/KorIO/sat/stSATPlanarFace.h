// The working record of one mesh face while a SAT body is formatted: its
// record numbers, the edges it runs along and its plane. A triangle repeats
// its third coedge, edge and corner as the fourth.
#pragma once

#include "opennurbs.h"

struct stSATPlanarFace
{
    int quad; // 1 for a quad, 0 for a triangle
    int face; // record numbers: face, next face (-1 after the last), loop, surface
    int nextFace;
    int loop;
    int surface;
    int coedge[4];   // one coedge record per face side
    int reversed[4]; // 1 when the face runs side k against its edge's direction
    int edge[4];     // the edge record of side k
    ON_3dPoint corner[4];
    ON_3dVector normal;
    ON_3dVector uDirection;
    int partner[4]; // the partner coedge record of side k, -1 when none
};
