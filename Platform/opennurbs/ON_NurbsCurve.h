#pragma once

#include "ON_Curve.h"
#include "ON_4dPoint.h"

// A non-uniform rational B-spline curve of dimension 1 to 3 (callers size
// point and box buffers for three coordinates).
//
// Knots: order + cv_count - 2 values, without the two end knots that no basis
// function uses (callers that exchange knot vectors with other systems drop
// or add those two). Control vertices are packed, CVSize() doubles each
// (m_cv_stride; a curve with another stride is not valid); a rational curve
// stores them homogeneous (x*w, y*w, z*w, w).
class ON_NurbsCurve : public ON_Curve
{
    ON_OBJECT_DECLARE(ON_NurbsCurve);

  public:
    ON_NurbsCurve();
    ON_NurbsCurve(int dimension, bool bIsRational, int order, int cv_count);
    ON_NurbsCurve(const ON_NurbsCurve& src);
    ON_NurbsCurve(ON_NurbsCurve&& src) noexcept;
    ON_NurbsCurve& operator=(const ON_NurbsCurve& src);
    ON_NurbsCurve& operator=(ON_NurbsCurve&& src) noexcept;
    ~ON_NurbsCurve() override;

    // Allocates CVs and knots (all zero); false for impossible sizes.
    bool Create(int dimension, bool bIsRational, int order, int cv_count);
    // Non-rational curve on the points with clamped uniform knots knot_delta apart.
    bool CreateClampedUniformNurbs(int dimension, int order, int point_count, const ON_3dPoint* point,
                                   double knot_delta = 1.0);
    // Frees everything: dimension, order and CV count become 0.
    void Destroy();

    bool IsValid(ON_TextLog* text_log = nullptr) const override;

    bool Write(ON_BinaryArchive& archive) const override;

    bool Read(ON_BinaryArchive& archive) override;
    int Dimension() const override { return m_dim; }
    bool GetBBox(double* boxmin, double* boxmax, bool bGrowBox = false) const override;
    bool Transform(const ON_Xform& xform) override;

    ON_Interval Domain() const override;
    bool SetDomain(double t0, double t1) override;
    using ON_Curve::SetDomain;
    bool ChangeDimension(int desired_dimension) override;
    int SpanCount() const override;
    bool GetSpanVector(double* span_vector) const override;
    int Degree() const override { return m_order - 1; }
    bool IsClosed() const override;
    bool IsPeriodic() const override;
    bool Reverse() override;
    bool SetStartPoint(ON_3dPoint start_point) override;
    bool SetEndPoint(ON_3dPoint end_point) override;
    bool Evaluate(double t, int der_count, int v_stride, double* v, int side = 0,
                  int* hint = nullptr) const override;
    bool Trim(const ON_Interval& domain) override;
    int GetNurbForm(ON_NurbsCurve& nurbs_curve, double tolerance = 0.0,
                    const ON_Interval* subdomain = nullptr) const override;
    int HasNurbForm() const override { return 1; }

    int Order() const { return m_order; }
    int CVCount() const { return m_cv_count; }
    int KnotCount() const;
    // Doubles per CV: dimension, plus one for the weight of a rational curve.
    int CVSize() const { return m_dim + (m_is_rat ? 1 : 0); }
    bool IsRational() const { return m_is_rat != 0; }

    // Raw CV i (homogeneous when rational); null for a bad index.
    double* CV(int i) const;
    // A 3-D point sets weight 1 on a rational curve; a 4-D point is homogeneous.
    bool SetCV(int i, const ON_3dPoint& point);
    bool SetCV(int i, const ON_4dPoint& point);
    // Euclidean (respectively homogeneous) CV; missing coordinates are 0.
    bool GetCV(int i, ON_3dPoint& point) const;
    bool GetCV(int i, ON_4dPoint& point) const;
    // Weight of CV i: 1 on a non-rational curve. Setting a weight other than 1
    // makes the curve rational and keeps the Euclidean CV where it was.
    double Weight(int i) const;
    bool SetWeight(int i, double weight);

    double Knot(int i) const;
    bool SetKnot(int i, double knot_value);
    // Knots equal to knot i from i on.
    bool MakeClampedUniformKnotVector(double delta = 1.0);

    bool MakeRational();
    // Drops the weights when they are all 1; false otherwise.
    bool MakeNonRational();
    // end: 0 start, 1 end, 2 both.
    bool IsClamped(int end = 2) const;
    // Inserts knots so the curve's end CV lies on the curve; the shape is kept.
    bool ClampEnd(int end);
    // Adds t to the knot vector until it has the given multiplicity (at most
    // the degree); the shape is kept. t must lie in the domain.
    bool InsertKnot(double t, int multiplicity);
    // Exact degree elevation.
    bool IncreaseDegree(int desired_degree);
    // Joins other to the end of this curve: other's domain is shifted to start
    // where this one ends; both are clamped and brought to one degree first.
    // Other's start CV is dropped in favour of this curve's end CV, so other
    // must start where this curve ends (up to rounding); false otherwise.
    bool Append(const ON_NurbsCurve& other);

    bool ReserveCVCapacity(int capacity);
    bool ReserveKnotCapacity(int capacity);

    int m_dim = 0;
    int m_is_rat = 0;
    int m_order = 0;
    int m_cv_count = 0;
    int m_knot_capacity = 0;
    double* m_knot = nullptr;
    int m_cv_stride = 0;
    int m_cv_capacity = 0;
    double* m_cv = nullptr;

  private:
    void CopyFrom(const ON_NurbsCurve& src);
    void TakeFrom(ON_NurbsCurve& src);
    // Remove the knots and CVs outside a knot of full multiplicity.
    void DropBefore(double t);
    void DropAfter(double t);
    bool InsertKnotOnce(double t);
    // InsertKnot for a t that is a knot or lies in the domain, without snapping.
    bool InsertKnotExact(double t, int multiplicity);
    // t, or the knot it differs from only by rounding.
    double SnapToKnot(double t) const;
    // Splits the curve into Bezier pieces: every interior knot gets multiplicity degree.
    bool MakeBezierSpans();
};
