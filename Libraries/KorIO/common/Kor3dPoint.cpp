/*
 * Holds a point with its two column texts; every assignment, whether from another point or from
 * parts, goes through Set.
 */
#include "Kor3dPoint.h"
#include "mfc.h"

Kor3dPoint::Kor3dPoint() = default;

Kor3dPoint::Kor3dPoint(const ON_3dPoint& point, const CString& number, const CString& description)
    : m_point(point), m_number(number), m_description(description)
{
}

Kor3dPoint::Kor3dPoint(const Kor3dPoint& other) = default;

Kor3dPoint::~Kor3dPoint() = default;

// Returns nothing, so assignments cannot be chained; all three fields are replaced.
void Kor3dPoint::operator=(const Kor3dPoint& other)
{
    Set(other.m_point, other.m_number, other.m_description);
}

void Kor3dPoint::Set(const ON_3dPoint& point, const CString& number, const CString& description)
{
    m_point = point;
    m_number = number;
    m_description = description;
}
