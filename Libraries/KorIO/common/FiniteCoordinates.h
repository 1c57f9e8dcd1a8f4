// Whether geometry about to be written has only finite coordinates. A NaN
// or an infinity would reach a file as "nan" or "inf" (or as bytes no
// reader takes), so the writers refuse it with kError instead.
#pragma once

#include "opennurbs.h"

class FiniteCoordinates
{
  public:
    static const wchar_t kError[];

    static bool Of(const ON_3dPoint& point);
    static bool Of(const ON_3dPointArray& points);
    static bool Of(const ON_Line& line);
    static bool Of(const ON_Circle& circle);
    static bool Of(const ON_Arc& arc);
    static bool Of(const ON_NurbsCurve& curve);
    static bool Of(const ON_Mesh& mesh);
    // Meshes, points and point clouds are checked; other objects pass.
    static bool Of(const ON_Object& object);
    template <class T> static bool Of(const ON_ClassArray<T>& items)
    {
        for (int i = 0; i < items.Count(); ++i)
            if (!Of(items[i]))
                return false;
        return true;
    }
};
