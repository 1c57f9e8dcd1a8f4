/*
 * Keeps an axis-aligned box that starts inverted, with its minimum at the largest double and its
 * maximum at the lowest, so the first addPoint sets both corners.
 */
#include "AcDbExtents.h"

#include <algorithm>
#include <limits>

AcDbExtents::AcDbExtents()
{
    constexpr double big = std::numeric_limits<double>::max();
    m_min = AcGePoint3d(big, big, big);
    m_max = AcGePoint3d(-big, -big, -big);
}

void AcDbExtents::addPoint(const AcGePoint3d& p)
{
    m_min = AcGePoint3d(std::min(m_min.x, p.x), std::min(m_min.y, p.y), std::min(m_min.z, p.z));
    m_max = AcGePoint3d(std::max(m_max.x, p.x), std::max(m_max.y, p.y), std::max(m_max.z, p.z));
}
