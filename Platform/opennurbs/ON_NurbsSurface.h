#pragma once

#include "ON_4dPoint.h"
#include "ON_Surface.h"

class ON_NurbsCurve;

// A tensor-product NURBS surface of dimension 1 to 3. Each direction has an order, a CV count
// and order + cv_count - 2 knots (the toolkit's convention, without the two
// end knots). CV (i, j) starts at m_cv + i*m_cv_stride[0] + j*m_cv_stride[1];
// Create lays them out with the first index outermost. Rational CVs are
// homogeneous (x*w, y*w, z*w, w).
class ON_NurbsSurface : public ON_Surface
{
    ON_OBJECT_DECLARE(ON_NurbsSurface);

  public:
    ON_NurbsSurface();
    ON_NurbsSurface(int dimension, bool bIsRational, int order0, int order1, int cv_count0, int cv_count1);
    ON_NurbsSurface(const ON_NurbsSurface& src);
    ON_NurbsSurface(ON_NurbsSurface&& src) noexcept;
    ON_NurbsSurface& operator=(const ON_NurbsSurface& src);
    ON_NurbsSurface& operator=(ON_NurbsSurface&& src) noexcept;
    ~ON_NurbsSurface() override;

    // Allocates CVs and knots (all zero); false for impossible sizes.
    bool Create(int dimension, bool bIsRational, int order0, int order1, int cv_count0, int cv_count1);
    void Destroy();

    bool IsValid(ON_TextLog* text_log = nullptr) const override;

    bool Write(ON_BinaryArchive& archive) const override;

    bool Read(ON_BinaryArchive& archive) override;
    int Dimension() const override { return m_dim; }
    bool GetBBox(double* boxmin, double* boxmax, bool bGrowBox = false) const override;
    bool Transform(const ON_Xform& xform) override;

    ON_Interval Domain(int dir) const override;
    bool SetDomain(int dir, double t0, double t1);
    int SpanCount(int dir) const override;
    int Degree(int dir) const override;
    bool Evaluate(double s, double t, int der_count, int v_stride, double* v, int side = 0,
                  int* hint = nullptr) const override;
    int GetNurbForm(ON_NurbsSurface& nurbs_surface, double tolerance = 0.0) const override;
    // The exact curve along direction dir (0: s varies) at the other
    // parameter c: a new curve with that direction's order and knots, or null
    // when c is not finite or the surface is not valid.
    ON_NurbsCurve* IsoCurve(int dir, double c) const;

    int Order(int dir) const;
    int CVCount(int dir) const;
    // All CVs: CVCount(0) * CVCount(1).
    int CVCount() const;
    int KnotCount(int dir) const;
    int CVSize() const { return m_dim + (m_is_rat ? 1 : 0); }
    bool IsRational() const { return m_is_rat != 0; }
    bool MakeRational();

    double* CV(int i, int j) const;
    bool SetCV(int i, int j, const ON_3dPoint& point);
    bool SetCV(int i, int j, const ON_4dPoint& point);
    bool GetCV(int i, int j, ON_3dPoint& point) const;
    bool GetCV(int i, int j, ON_4dPoint& point) const;
    double Weight(int i, int j) const;
    bool SetWeight(int i, int j, double weight);

    double Knot(int dir, int i) const;
    bool SetKnot(int dir, int i, double knot_value);
    bool MakeClampedUniformKnotVector(int dir, double delta = 1.0);

    int m_dim = 0;
    int m_is_rat = 0;
    int m_order[2] = {0, 0};
    int m_cv_count[2] = {0, 0};
    int m_knot_capacity[2] = {0, 0};
    double* m_knot[2] = {nullptr, nullptr};
    int m_cv_stride[2] = {0, 0};
    int m_cv_capacity = 0;
    double* m_cv = nullptr;

  private:
    void CopyFrom(const ON_NurbsSurface& src);
    void TakeFrom(ON_NurbsSurface& src);
};
