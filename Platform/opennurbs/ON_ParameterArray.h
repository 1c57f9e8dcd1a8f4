#pragma once

#include "ON_Interval.h"
#include "ON_SimpleArray.h"

// Routines for an increasing list of break parameters, as polyline curves
// (one per point) and poly curves (one per segment end) keep them.

// [first, last], or the unset interval for fewer than two parameters.
ON_Interval ON_ParameterArrayDomain(const ON_SimpleArray<double>& t);
// Maps the parameters linearly onto [t0, t1]; false unless t0 < t1 and the
// list has an increasing domain.
bool ON_ParameterArraySetDomain(ON_SimpleArray<double>& t, double t0, double t1);
// Index i of the interval [t[i], t[i+1]] holding x; side < 0 takes the
// interval on the left of a break. Values outside use the first or last.
int ON_ParameterArraySpanIndex(const ON_SimpleArray<double>& t, double x, int side);
// Reverses the order and negates the values (the domain [a, b] becomes [-b, -a]).
void ON_ParameterArrayReverse(ON_SimpleArray<double>& t);
