#pragma once

#include <memory>
#include <vector>

class ON_Object;

// What one model object is written as in an archive of a given version.
// Version 2 archives hold only classes that version 2 readers know: other
// curves and surfaces become their NURBS forms (also inside breps), a point
// cloud one point per point, annotation and text dots the older annotation classes. Later
// versions write the object itself.
class ON_3dmArchiveDowngrade
{
  public:
    ON_3dmArchiveDowngrade(const ON_Object* object, int archive_version);

    int Count() const { return int(m_objects.size()); }
    const ON_Object* operator[](int i) const { return m_objects[size_t(i)]; }

  private:
    // Takes a converted object; a failed conversion (null) leaves the original.
    void Add(std::unique_ptr<ON_Object> converted, const ON_Object* original);

    std::vector<std::unique_ptr<ON_Object>> m_owned;
    std::vector<const ON_Object*> m_objects;
};
