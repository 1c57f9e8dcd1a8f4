#pragma once

#include "ON_SimpleArray.h"
#include "ON_Surface.h"

// A list of surfaces that it owns: Append takes a heap surface (null is kept
// as an empty slot), and Empty, Destroy and the destructor delete them.
// Copies duplicate the surfaces.
class ON_SurfaceArray : private ON_SimpleArray<ON_Surface*>
{
    using Base = ON_SimpleArray<ON_Surface*>;

  public:
    ON_SurfaceArray() = default;
    ON_SurfaceArray(const ON_SurfaceArray& src);
    ON_SurfaceArray& operator=(const ON_SurfaceArray& src);
    ~ON_SurfaceArray();

    using Base::Array;
    using Base::Capacity;
    using Base::Count;
    using Base::Reserve;
    using Base::operator[];

    void Append(ON_Surface* surface) { Base::Append(surface); }
    void Empty();
    void Destroy();
};
