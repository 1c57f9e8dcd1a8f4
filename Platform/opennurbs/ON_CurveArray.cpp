/*
 * Owning curve list: copies duplicate each curve, and clearing deletes every stored pointer before
 * the base array shrinks.
 */
#include "ON_CurveArray.h"

#include "ON_Curve.h"

ON_CurveArray::ON_CurveArray(const ON_CurveArray& src) : Base(src.Count())
{
    *this = src;
}

ON_CurveArray& ON_CurveArray::operator=(const ON_CurveArray& src)
{
    // Without this check, Empty would delete the curves that are about to be copied.
    if (this == &src)
        return *this;
    Empty();
    Reserve(size_t(src.Count()));
    for (int i = 0; i < src.Count(); ++i)
        Append(src[i] ? src[i]->Duplicate() : nullptr);
    return *this;
}

ON_CurveArray::~ON_CurveArray()
{
    DeleteCurves();
}

void ON_CurveArray::Empty()
{
    DeleteCurves();
    Base::Empty();
}

void ON_CurveArray::Destroy()
{
    DeleteCurves();
    Base::Destroy();
}

void ON_CurveArray::DeleteCurves()
{
    // Slots are nulled after delete, so the pointers left in the base storage are never deleted a
    // second time.
    for (int i = 0; i < Count(); ++i) {
        delete (*this)[i];
        (*this)[i] = nullptr;
    }
}
