#pragma once

#include "ON_SimpleArray.h"

class ON_Curve;

// A list of curves that it owns: Append takes a heap curve, and Empty,
// Destroy and the destructor delete the curves. Copies duplicate them.
class ON_CurveArray : private ON_SimpleArray<ON_Curve*>
{
    using Base = ON_SimpleArray<ON_Curve*>;

  public:
    ON_CurveArray() = default;
    explicit ON_CurveArray(int capacity) : Base(capacity) {}
    ON_CurveArray(const ON_CurveArray& src);
    ON_CurveArray& operator=(const ON_CurveArray& src);
    ~ON_CurveArray();

    using Base::Array;
    using Base::At;
    using Base::Capacity;
    using Base::Count;
    using Base::First;
    using Base::Last;
    using Base::Reserve;
    using Base::operator[];

    // Takes ownership of curve (null is stored as is).
    void Append(ON_Curve* curve) { Base::Append(curve); }
    void Empty();
    void Destroy();

  private:
    void DeleteCurves();
};
