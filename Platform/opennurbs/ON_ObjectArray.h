#pragma once

#include "ON_ClassArray.h"

// Array of ON_Object-derived values; usable wherever an ON_ClassArray is.
template <class T> class ON_ObjectArray : public ON_ClassArray<T>
{
  public:
    using ON_ClassArray<T>::ON_ClassArray;
};
