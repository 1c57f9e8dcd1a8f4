#pragma once

class ON_3dPoint;
class ON_4dPoint;

// Knot-vector, basis and control-vertex routines shared by NURBS curves and
// surfaces.
//
// Knot vectors follow the toolkit's convention: order + cv_count - 2 knots,
// without the two end knots that no basis function uses. The domain is
// [knot[order-2], knot[cv_count-1]]; span s (0 <= s <= cv_count-order) runs
// from knot[order-2+s] to knot[order-1+s] and is shaped by CVs s .. s+order-1.

// Index of the span that holds t; side < 0 picks the span on the left of a
// knot, otherwise the one on the right. Parameters outside the domain use the
// first or last non-empty span. Returns -1 for an invalid knot vector.
int ON_NurbsSpanIndex(int order, int cv_count, const double* knot, double t, int side);

// Values and derivatives 0..der_count of the order basis functions that are
// nonzero on the span whose 2*(order-1) knots start at span_knot (that is
// knot + span index). N receives (der_count+1) rows of order values: row k
// holds the k-th derivatives. Returns false when the span is empty.
bool ON_EvaluateNurbsBasisDerivatives(int order, const double* span_knot, double t, int der_count, double* N);

// Fills knot with a clamped uniform knot vector (order-1 copies at each end,
// interior knots delta apart, starting at 0).
bool ON_MakeClampedUniformKnotVector(int order, int cv_count, double* knot, double delta);

// Number of knots equal to knot[i] starting at i.
int ON_KnotMultiplicity(int order, int cv_count, const double* knot, int i);

// Number of knots of a curve or surface direction: order + cv_count - 2.
inline int ON_KnotCount(int order, int cv_count)
{
    return order + cv_count - 2;
}

// True when the knot vector is nondecreasing, its domain is not empty and no
// knot has a multiplicity above order (order-1 at the ends is full clamping).
bool ON_IsValidKnotVector(int order, int cv_count, const double* knot);

// Grows a heap buffer of doubles to hold at least needed values, keeping its
// contents and zeroing the rest; false for a negative or absurd size. A
// capacity of 0 marks memory that is not owned: it is left alone.
bool ON_GrowDoubleBuffer(double*& buffer, int& capacity, int needed);

// Control vertex cv of dimension dim (plus a weight when rational) to and
// from points. A 3-D point gets weight 1; a 4-D point is homogeneous (a
// non-rational CV takes its Euclidean value, false for w = 0). Coordinates
// beyond dim are dropped on the way in and 0 on the way out.
void ON_SetControlVertex(double* cv, int dim, bool rational, const ON_3dPoint& point);
bool ON_SetControlVertex(double* cv, int dim, bool rational, const ON_4dPoint& point);
bool ON_GetControlVertex(const double* cv, int dim, bool rational, ON_3dPoint& point);
void ON_GetControlVertex(const double* cv, int dim, bool rational, ON_4dPoint& point);
// Changes the weight of a rational CV and keeps its Euclidean position.
void ON_SetControlVertexWeight(double* cv, int dim, double weight);
