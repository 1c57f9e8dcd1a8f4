// The working record of one mesh edge while a SAT body is formatted.
#pragma once

struct stSATEdge
{
    int edge;        // its record number
    int startVertex; // the vertex records at its ends
    int endVertex;
};
