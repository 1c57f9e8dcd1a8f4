/*
 * Defines the root class record, which has no base class, factory or copy function, and the
 * default 3DM read and write, which both report failure.
 */
#include "ON_Object.h"

const ON_ClassId ON_Object::m_ON_Object_class_id("ON_Object", nullptr, "60B5DBBD-E660-11D3-BFE4-0010830122F0",
                                                 nullptr, nullptr);

const ON_ClassId* ON_Object::ClassId() const
{
    return &m_ON_Object_class_id;
}

bool ON_Object::IsKindOf(const ON_ClassId* classId) const
{
    return ClassId()->IsDerivedFrom(classId);
}

bool ON_Object::Write(ON_BinaryArchive&) const
{
    return false;
}

bool ON_Object::Read(ON_BinaryArchive&)
{
    return false;
}
