/*
 * Index checks for one face: every index in range, the first three distinct, and the fourth
 * repeating the third or new.
 */
#include "ON_MeshFace.h"

bool ON_MeshFace::IndicesInRange(int vertex_count) const
{
    for (int i : vi)
        if (i < 0 || i >= vertex_count)
            return false;
    return true;
}

bool ON_MeshFace::IsValid(int vertex_count) const
{
    if (!IndicesInRange(vertex_count))
        return false;
    if (vi[0] == vi[1] || vi[1] == vi[2] || vi[2] == vi[0])
        return false;
    return vi[3] == vi[2] || (vi[3] != vi[0] && vi[3] != vi[1]);
}
