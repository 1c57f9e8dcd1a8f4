// The cubic B-spline through fit points as drawing programs make it: knots
// by the chord lengths between the points (the points' parameters as the
// inner knots), and a first derivative at each end given by the end
// tangents, or estimated from the first and last points when a tangent is
// not given. The magnitude of each end derivative is the total chord length.
#pragma once

#include "AcArray.h"
#include "AcGePoint3d.h"
#include "AcGeVector3d.h"

class ArxFitSpline
{
  public:
    // Repeated consecutive points count once; false when fewer than two
    // distinct points remain or the points are not finite.
    ArxFitSpline(const AcGePoint3dArray& fitPoints, const AcGeVector3d& startTangent = AcGeVector3d(),
                 const AcGeVector3d& endTangent = AcGeVector3d());

    bool isValid() const { return !m_controlPoints.isEmpty(); }
    static constexpr int kDegree = 3;
    const AcGePoint3dArray& controlPoints() const { return m_controlPoints; }
    const AcGeDoubleArray& knots() const { return m_knots; }

  private:
    // Unit tangent estimates at the first and last points from five points
    // around each (Akima's weights), for ends without a given tangent.
    static void estimateEndTangents(const std::vector<AcGePoint3d>& points, AcGeVector3d& start,
                                    AcGeVector3d& end);
    // Solves the interpolation for the points at their parameters.
    void solve(const std::vector<AcGePoint3d>& points, const std::vector<double>& params,
               const AcGeVector3d& startDerivative, const AcGeVector3d& endDerivative);

    AcGePoint3dArray m_controlPoints;
    AcGeDoubleArray m_knots;
};
