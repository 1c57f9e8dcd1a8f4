/*
 * Works on a list of break parameters that is assumed to be increasing. It reads the domain from
 * the first and last entries, maps the list onto a new domain, finds the span holding a value and
 * reverses the list.
 */
#include "ON_ParameterArray.h"

#include "ON_Defines.h"

#include <algorithm>

ON_Interval ON_ParameterArrayDomain(const ON_SimpleArray<double>& t)
{
    if (t.Count() < 2)
        return ON_Interval();
    return ON_Interval(t[0], t[t.Count() - 1]);
}

bool ON_ParameterArraySetDomain(ON_SimpleArray<double>& t, double t0, double t1)
{
    const ON_Interval d = ON_ParameterArrayDomain(t);
    if (!(t0 < t1) || !d.IsIncreasing() || !ON_IsValid(t0) || !ON_IsValid(t1))
        return false;
    const int last = t.Count() - 1;
    // Interior values are scaled and the ends are assigned exactly, so rounding cannot move them.
    // For example, {0, 1, 3} mapped onto [0, 6] uses a scale of 2 and becomes {0, 2, 6}.
    const double scale = (t1 - t0) / d.Length();
    for (int i = 1; i < last; ++i)
        t[i] = t0 + (t[i] - d[0]) * scale;
    t[0] = t0;
    t[last] = t1;
    return true;
}

int ON_ParameterArraySpanIndex(const ON_SimpleArray<double>& t, double x, int side)
{
    const int spans = t.Count() - 1;
    const double* begin = t.Array();
    // The result is the last entry <= x. For t = {0, 1, 2}, x = 1 gives 1; with side < 0 it
    // becomes 0; x = 2 clamps to 1; x = -1 and an empty list give 0.
    int i = int(std::upper_bound(begin, begin + t.Count(), x) - begin) - 1;
    if (side < 0 && i > 0 && i <= spans && x == t[i])
        --i;
    return std::clamp(i, 0, std::max(spans - 1, 0));
}

void ON_ParameterArrayReverse(ON_SimpleArray<double>& t)
{
    std::reverse(t.Array(), t.Array() + t.Count());
    for (int i = 0; i < t.Count(); ++i)
        t[i] = -t[i];
}
