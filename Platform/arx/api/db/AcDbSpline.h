// A spline: a NURBS curve of a degree, control points, knots (control points
// + degree + 1 of them, non-decreasing) and, when rational, one positive
// weight per control point; with the fit points it was made from, when known.
// A spline without valid NURBS data is null. The parameter runs over the
// knots' domain, from knot [degree] to knot [control points].
#pragma once

#include <memory>
#include <vector>

#include "AcDbCurve.h"
#include "AcGePoint3d.h"
#include "AcGeVector3d.h"

class AcDbSpline : public AcDbCurve
{
    ARX_DECLARE_MEMBERS(AcDbSpline)
    ARX_DECLARE_CLONE(AcDbSpline)

  public:
    static constexpr int kMaxDegree = 25;

    // A null spline.
    AcDbSpline() = default;
    // A spline of the NURBS data; null when the data is not valid (see
    // isValidNurbsData). The tolerances are not kept.
    AcDbSpline(int degree, Adesk::Boolean rational, Adesk::Boolean closed, Adesk::Boolean periodic,
               const AcGePoint3dArray& controlPoints, const AcGeDoubleArray& knots,
               const AcGeDoubleArray& weights, double controlPtTol = 0.0, double knotTol = 0.0);

    // True when the data makes a curve: a degree of 1 to kMaxDegree, more
    // control points than the degree, control points + degree + 1 finite
    // non-decreasing knots with a domain of some length, and for a rational
    // curve one finite positive weight per control point.
    // A spline through fit points (order 4 and fit tolerance 0 as a rule):
    // the cubic through every point, with end tangents estimated (see
    // setFitData); null for fewer than two distinct points.
    AcDbSpline(const AcGePoint3dArray& fitPoints, int order = 4, double fitTolerance = 0.0);
    // Makes the spline the cubic through the fit points with knots by chord
    // lengths and the given end tangents (a zero vector: estimated from the
    // points), keeping points and tangents (see ArxFitSpline). The degree and
    // tolerance are not kept: the curve is cubic and passes through every
    // point. eInvalidInput (the spline is then null) for fewer than two
    // distinct points or points that are not finite.
    Acad::ErrorStatus setFitData(const AcGePoint3dArray& fitPoints, int degree, double fitTolerance,
                                 const AcGeVector3d& startTangent, const AcGeVector3d& endTangent);
    // The end tangents given with the fit points (zero when estimated).
    AcGeVector3d startFitTangent() const { return m_startTangent; }
    AcGeVector3d endFitTangent() const { return m_endTangent; }
    // Replaces the curve and drops the fit points. Data that is not valid
    // (see isValidNurbsData) makes the spline null and gives eInvalidInput.
    Acad::ErrorStatus setNurbsData(int degree, Adesk::Boolean rational, Adesk::Boolean closed,
                                   Adesk::Boolean periodic, const AcGePoint3dArray& controlPoints,
                                   const AcGeDoubleArray& knots, const AcGeDoubleArray& weights,
                                   double controlPtTol = 0.0, double knotTol = 0.0);
    static bool isValidNurbsData(int degree, bool rational, const AcGePoint3dArray& controlPoints,
                                 const AcGeDoubleArray& knots, const AcGeDoubleArray& weights);

    bool isNull() const { return m_controlPoints.isEmpty(); }
    // The NURBS data (the weights are empty for a non-rational spline, the
    // tolerances 0); eNullObjectPointer (outputs untouched) for a null spline.
    Acad::ErrorStatus getNurbsData(int& degree, Adesk::Boolean& rational, Adesk::Boolean& closed,
                                   Adesk::Boolean& periodic, AcGePoint3dArray& controlPoints,
                                   AcGeDoubleArray& knots, AcGeDoubleArray& weights, double& controlPtTol,
                                   double& knotTol) const;
    int degree() const { return m_degree; }
    Adesk::Boolean isRational() const { return !m_weights.isEmpty(); }
    // The closed flag the spline was made with.
    Adesk::Boolean isClosed() const override { return m_closed; }

    int numControlPoints() const { return m_controlPoints.length(); }
    int numFitPoints() const { return m_fitPoints.length(); }
    // eInvalidIndex for an index outside the fit points.
    Acad::ErrorStatus getFitPointAt(int index, AcGePoint3d& point) const;
    // Host side: records the fit points a drawing file gives with the curve.
    Acad::ErrorStatus setFitPoints(const AcGePoint3dArray& fitPoints)
    {
        return setMember(m_fitPoints, fitPoints);
    }

    Acad::ErrorStatus transformBy(const AcGeMatrix3d& matrix) override;
    Acad::ErrorStatus getStartParam(double& param) const override;
    Acad::ErrorStatus getEndParam(double& param) const override;

  protected:
    AcGePoint3d pointAt(double param) const override;
    // Approximated by a fine chord polygon.
    double distAt(double param) const override;

  private:
    AcDbSpline(const AcDbSpline&) = default;

    int m_degree = 0;
    bool m_closed = false;
    bool m_periodic = false;
    AcGePoint3dArray m_controlPoints;
    AcGeDoubleArray m_knots;
    AcGeDoubleArray m_weights;
    AcGePoint3dArray m_fitPoints;
    AcGeVector3d m_startTangent;
    AcGeVector3d m_endTangent;
};
