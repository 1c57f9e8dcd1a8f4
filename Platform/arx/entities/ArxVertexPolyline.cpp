#include "ArxVertexPolyline.h"

#include <algorithm>
#include <cmath>

ARX_DEFINE_MEMBERS(ArxVertexPolyline, AcDbCurve, L"POLYLINE")

Acad::ErrorStatus ArxVertexPolyline::appendRecord(AcDbVertex* vertex)
{
    if (Acad::ErrorStatus es = assertWriteEnabled(); es != Acad::eOk)
        return es;
    return m_records.append(*this, vertex);
}

std::vector<AcGePoint3d> ArxVertexPolyline::corners() const
{
    std::vector<AcGePoint3d> points = m_records.positions(*this);
    for (AcGePoint3d& p : points)
        p = placed(p);
    if (m_closed && !points.empty())
        points.push_back(points.front());
    return points;
}

Acad::ErrorStatus ArxVertexPolyline::getStartParam(double& param) const
{
    param = 0.0;
    return Acad::eOk;
}

Acad::ErrorStatus ArxVertexPolyline::getEndParam(double& param) const
{
    const std::size_t count = corners().size();
    param = count > 1 ? static_cast<double>(count - 1) : 0.0;
    return Acad::eOk;
}

AcGePoint3d ArxVertexPolyline::pointAt(double param) const
{
    const std::vector<AcGePoint3d> points = corners();
    if (points.size() < 2)
        return points.empty() ? AcGePoint3d() : points.front();
    const std::size_t i = std::min(static_cast<std::size_t>(param), points.size() - 2);
    return points[i] + (points[i + 1] - points[i]) * (param - static_cast<double>(i));
}

double ArxVertexPolyline::distAt(double param) const
{
    const std::vector<AcGePoint3d> points = corners();
    double dist = 0.0;
    for (std::size_t i = 0; i + 1 < points.size() && static_cast<double>(i) < param; ++i)
        dist += points[i].distanceTo(points[i + 1]) * std::min(1.0, param - static_cast<double>(i));
    return dist;
}
