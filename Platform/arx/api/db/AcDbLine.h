// A line segment between two points.
#pragma once

#include "AcDbCurve.h"
#include "AcGePoint3d.h"

class AcDbLine : public AcDbCurve
{
    ARX_DECLARE_MEMBERS(AcDbLine)
    ARX_DECLARE_CLONE(AcDbLine)
    ARX_PLAIN_DATA(AcDbLine)

  public:
    AcDbLine() = default;
    // Takes both points without checks, so they may coincide and give a line of zero length.
    AcDbLine(const AcGePoint3d& start, const AcGePoint3d& end) : m_start(start), m_end(end) {}

    AcGePoint3d startPoint() const { return m_start; }
    AcGePoint3d endPoint() const { return m_end; }
    Acad::ErrorStatus setStartPoint(const AcGePoint3d& point) { return setMember(m_start, point); }
    Acad::ErrorStatus setEndPoint(const AcGePoint3d& point) { return setMember(m_end, point); }
    // Applies the matrix to both end points, failing if the line is not open for write.
    Acad::ErrorStatus transformBy(const AcGeMatrix3d& matrix) override;

    // The parameter is the distance from the start point.
    Acad::ErrorStatus getStartParam(double& param) const override;
    // The end parameter is the segment's length, so it changes whenever either end point moves.
    Acad::ErrorStatus getEndParam(double& param) const override;

  protected:
    // Hooks for the base curve: pointAt interpolates along the segment and distAt returns the
    // parameter unchanged.
    AcGePoint3d pointAt(double param) const override;
    double distAt(double param) const override;

  private:
    // Private copy constructor: code outside the class cannot copy a line directly.
    AcDbLine(const AcDbLine&) = default;

    AcGePoint3d m_start;
    AcGePoint3d m_end;
};
