/*
 * The root descriptor is a function-local static with no parent, made on the first call.
 */
#include "AcRxObject.h"

AcRxClass* AcRxObject::desc()
{
    static AcRxClass cls(L"AcRxObject", nullptr, L"");
    return &cls;
}

AcRxClass* AcRxObject::isA() const
{
    return desc();
}
