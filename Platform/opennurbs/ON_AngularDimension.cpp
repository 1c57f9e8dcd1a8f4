/*
 * Stores a version 2 angular dimension as its base annotation data, then angle, then radius; Read
 * takes them back in that order.
 */
#include "ON_AngularDimension.h"

#include "ON_BinaryArchive.h"

ON_OBJECT_IMPLEMENT(ON_AngularDimension, ON_Annotation, "5DE6B20F-486B-11D4-8014-0010830122F0");

bool ON_AngularDimension::Write(ON_BinaryArchive& archive) const
{
    return ON_Annotation::Write(archive) && archive.WriteDouble(m_angle) && archive.WriteDouble(m_radius);
}

bool ON_AngularDimension::Read(ON_BinaryArchive& archive)
{
    return ON_Annotation::Read(archive) && archive.ReadDouble(m_angle) && archive.ReadDouble(m_radius);
}
