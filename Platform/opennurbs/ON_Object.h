#pragma once

#include "ON.h"
#include "ON_ClassId.h"

#include <type_traits>

class ON_BinaryArchive;
class ON_TextLog;

// How a class joins the run-time class system:
//   in the class body:   ON_OBJECT_DECLARE(ON_Mesh);
//   in exactly one .cpp:
//     ON_OBJECT_IMPLEMENT(ON_Mesh, ON_Geometry, "4ED7D4E4-E947-11D3-BFE5-0010830122F0")
// This gives the class its record m_ON_Mesh_class_id (exact name, base, UUID,
// factory), ClassId(), Cast() that accepts derived classes, and Duplicate()
// returning a heap copy of the most-derived object. Abstract classes use the
// same macros; their records have no factory.
#define ON_OBJECT_DECLARE(cls)                                                                               \
  public:                                                                                                    \
    static const ON_ClassId m_##cls##_class_id;                                                              \
    const ON_ClassId* ClassId() const override;                                                              \
    static cls* Cast(ON_Object* p);                                                                          \
    static const cls* Cast(const ON_Object* p);                                                              \
    cls* Duplicate() const;                                                                                  \
                                                                                                             \
  protected:                                                                                                 \
    ON_Object* DuplicateObject() const override;                                                             \
                                                                                                             \
  public:

#define ON_OBJECT_IMPLEMENT(cls, basecls, uuid)                                                              \
    const ON_ClassId cls::m_##cls##_class_id(#cls, &basecls::m_##basecls##_class_id, uuid,                   \
                                             ON_ObjectCreateFunction<cls>(), ON_ObjectCopyFunction<cls>());  \
    const ON_ClassId* cls::ClassId() const                                                                   \
    {                                                                                                        \
        return &m_##cls##_class_id;                                                                          \
    }                                                                                                        \
    cls* cls::Cast(ON_Object* p)                                                                             \
    {                                                                                                        \
        return p && p->IsKindOf(&m_##cls##_class_id) ? static_cast<cls*>(p) : nullptr;                       \
    }                                                                                                        \
    const cls* cls::Cast(const ON_Object* p)                                                                 \
    {                                                                                                        \
        return p && p->IsKindOf(&m_##cls##_class_id) ? static_cast<const cls*>(p) : nullptr;                 \
    }                                                                                                        \
    cls* cls::Duplicate() const                                                                              \
    {                                                                                                        \
        return static_cast<cls*>(DuplicateObject());                                                         \
    }                                                                                                        \
    ON_Object* cls::DuplicateObject() const                                                                  \
    {                                                                                                        \
        return ClassId()->Copy(*this);                                                                       \
    }

// Base of every class that has a run-time class, a UUID in 3DM files and a
// virtual copy.
class ON_Object
{
  public:
    static const ON_ClassId m_ON_Object_class_id;

    ON_Object() = default;
    ON_Object(const ON_Object&) = default;
    ON_Object& operator=(const ON_Object&) = default;
    virtual ~ON_Object() = default;

    virtual const ON_ClassId* ClassId() const;
    // True when this object's class is classId or derives from it.
    bool IsKindOf(const ON_ClassId* classId) const;
    // A new heap copy of the most-derived object; null when none can be made.
    ON_Object* Duplicate() const { return DuplicateObject(); }

    virtual ON::object_type ObjectType() const { return ON::unknown_object_type; }
    virtual bool IsValid(ON_TextLog* text_log = nullptr) const = 0;
    // 3DM record of the class data; classes without one return false.
    virtual bool Write(ON_BinaryArchive& archive) const;
    virtual bool Read(ON_BinaryArchive& archive);

  protected:
    virtual ON_Object* DuplicateObject() const = 0;
};

template <class T> ON_ClassId::CreateFunction ON_ObjectCreateFunction()
{
    if constexpr (std::is_abstract_v<T>)
        return nullptr;
    else
        return []() -> ON_Object* { return new T(); };
}

template <class T> ON_ClassId::CopyFunction ON_ObjectCopyFunction()
{
    if constexpr (std::is_abstract_v<T>)
        return nullptr;
    else
        return [](const ON_Object& object) -> ON_Object* { return new T(static_cast<const T&>(object)); };
}
