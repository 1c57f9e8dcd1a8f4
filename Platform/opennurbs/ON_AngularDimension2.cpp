/*
 * Stores a version 4 angular dimension as its ON_Annotation2 data, then angle, then radius; Read
 * takes them back in that order.
 */
#include "ON_AngularDimension2.h"

#include "ON_BinaryArchive.h"

ON_OBJECT_IMPLEMENT(ON_AngularDimension2, ON_Annotation2, "841BC40B-A971-4A8E-94E5-BBA26D67348E");

bool ON_AngularDimension2::Write(ON_BinaryArchive& archive) const
{
    return ON_Annotation2::Write(archive) && archive.WriteDouble(m_angle) && archive.WriteDouble(m_radius);
}

bool ON_AngularDimension2::Read(ON_BinaryArchive& archive)
{
    return ON_Annotation2::Read(archive) && archive.ReadDouble(m_angle) && archive.ReadDouble(m_radius);
}
