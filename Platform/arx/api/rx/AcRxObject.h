// Root of the host's run-time typed classes. Every class reports its own exact
// name through isA(), so callers can compare class names.
#pragma once

#include "AcRxClass.h"

// Declares the run-time class members of a class derived from AcRxObject.
#define ARX_DECLARE_MEMBERS(CLASS)                                                                           \
  public:                                                                                                    \
    static AcRxClass* desc();                                                                                \
    AcRxClass* isA() const override;                                                                         \
    static CLASS* cast(const AcRxObject* object)                                                             \
    {                                                                                                        \
        return object && object->isKindOf(desc()) ? static_cast<CLASS*>(const_cast<AcRxObject*>(object))     \
                                                  : nullptr;                                                 \
    }

// Defines them; DXFNAME is the entity's DXF name, or an empty text.
#define ARX_DEFINE_MEMBERS(CLASS, PARENT, DXFNAME)                                                           \
    AcRxClass* CLASS::desc()                                                                                 \
    {                                                                                                        \
        static AcRxClass cls(L"" #CLASS, PARENT::desc(), DXFNAME);                                           \
        return &cls;                                                                                         \
    }                                                                                                        \
    AcRxClass* CLASS::isA() const                                                                            \
    {                                                                                                        \
        return desc();                                                                                       \
    }

// Declares clone() as a deep copy of a concrete class (the copy is in no database).
#define ARX_DECLARE_CLONE(CLASS)                                                                             \
    AcRxObject* clone() const override                                                                       \
    {                                                                                                        \
        return new CLASS(*this);                                                                             \
    }

class AcRxObject
{
  public:
    virtual ~AcRxObject() = default;

    static AcRxClass* desc();
    virtual AcRxClass* isA() const;
    bool isKindOf(const AcRxClass* cls) const { return isA()->isDerivedFrom(cls); }

    // A new copy owned by the caller, or null when the class cannot be copied.
    virtual AcRxObject* clone() const { return nullptr; }

  protected:
    AcRxObject() = default;
    AcRxObject(const AcRxObject&) = default;
    AcRxObject& operator=(const AcRxObject&) = default;
};
