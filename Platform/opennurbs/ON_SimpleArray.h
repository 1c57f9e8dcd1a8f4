#pragma once

#include "ON_ArrayBase.h"

// Array of plain values (points, colours, indices, pointers that it does not own).
template <class T> class ON_SimpleArray : public ON_ArrayBase<T>
{
  public:
    using ON_ArrayBase<T>::ON_ArrayBase;
};
