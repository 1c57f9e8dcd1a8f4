#pragma once

#include "ON_UUID.h"

class ON_Object;

// Run-time class record: the exact class name, the base class, the class
// UUID written in 3DM files, and how to make and copy an instance. Every
// record registers itself when constructed, so a class can be found by UUID
// or name (the archive reader uses this to create objects).
class ON_ClassId
{
  public:
    using CreateFunction = ON_Object* (*)();
    using CopyFunction = ON_Object* (*)(const ON_Object&);

    // base is null only for ON_Object. create/copy are null for abstract classes.
    ON_ClassId(const char* class_name, const ON_ClassId* base, const char* uuid, CreateFunction create,
               CopyFunction copy);
    ~ON_ClassId();
    ON_ClassId(const ON_ClassId&) = delete;
    ON_ClassId& operator=(const ON_ClassId&) = delete;

    const char* ClassName() const { return m_class_name; }
    const ON_ClassId* BaseClass() const { return m_base; }
    const ON_UUID& Uuid() const { return m_uuid; }
    // True when this class is the given one or derives from it.
    bool IsDerivedFrom(const ON_ClassId* base) const;

    // A new default instance, or null for an abstract class.
    ON_Object* Create() const { return m_create ? m_create() : nullptr; }
    // A copy of object (whose run-time class is this one), or null.
    ON_Object* Copy(const ON_Object& object) const { return m_copy ? m_copy(object) : nullptr; }

    // Registry look-ups; null when no class matches.
    static const ON_ClassId* ClassId(const ON_UUID& uuid);
    static const ON_ClassId* ClassId(const char* class_name);

  private:
    const char* m_class_name;
    const ON_ClassId* m_base;
    ON_UUID m_uuid;
    CreateFunction m_create;
    CopyFunction m_copy;
};
