#pragma once

#include "ON_ArrayBase.h"

// Array of class objects: elements are copy-constructed on Append, assigned
// on copy and destroyed by Empty, Destroy and the destructor.
template <class T> class ON_ClassArray : public ON_ArrayBase<T>
{
  public:
    using ON_ArrayBase<T>::ON_ArrayBase;
};
