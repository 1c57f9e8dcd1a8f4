/*
 * Gives the owning surface list its copying and clearing. A copy duplicates each surface, and
 * every way of clearing deletes the surfaces before the base array drops its pointers.
 */
#include "ON_SurfaceArray.h"

#include <algorithm>
#include <memory>

ON_SurfaceArray::ON_SurfaceArray(const ON_SurfaceArray& src) : Base()
{
    *this = src;
}

ON_SurfaceArray& ON_SurfaceArray::operator=(const ON_SurfaceArray& src)
{
    // Without this check, Empty would delete src's surfaces before they are copied.
    if (this != &src) {
        Empty();
        Reserve(size_t(src.Count()));
        for (ON_Surface* const* s = src.Array(); s != src.Array() + src.Count(); ++s)
            Base::Append(*s ? (*s)->Duplicate() : nullptr);
    }
    return *this;
}

ON_SurfaceArray::~ON_SurfaceArray()
{
    Empty();
}

void ON_SurfaceArray::Empty()
{
    std::for_each(Array(), Array() + Count(), std::default_delete<ON_Surface>());
    Base::Empty();
}

void ON_SurfaceArray::Destroy()
{
    Empty();
    Base::Destroy();
}
