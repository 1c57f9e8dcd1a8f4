// The pick of one entity at a prompt, as a script answers it: "#<handle>"
// names the entity, optionally followed by the pick point "x,y,z"; a point
// "x,y" or "x,y,z" alone picks the last drawn model-space entity whose
// wireframe passes through it, seen from above (within a millionth of the
// point's size). Points, curves, 3D faces and meshes are picked on their
// edges, solids and bodies anywhere in their extents.
#pragma once

#include <string_view>
#include <vector>

#include "AcDbDatabase.h"
#include "AcDbEntity.h"
#include "AcGePoint3d.h"

class ArxPicker
{
  public:
    enum class Result { Picked, Missed, NotUnderstood };

    explicit ArxPicker(const AcDbDatabase& database) : m_database(database) {}

    // Picked fills the id and the pick point (the origin when a handle comes
    // without one); Missed when the reply names or reaches no entity.
    Result pick(std::wstring_view reply, AcDbObjectId& id, AcGePoint3d& point) const;

  private:
    struct Segment
    {
        AcGePoint3d from;
        AcGePoint3d to;
    };

    bool pickable(AcDbObjectId id) const;
    bool hits(const AcDbEntity& entity, const AcGePoint3d& point, double aperture) const;
    // The straight edges of a 3D face or a mesh; false for other classes.
    bool edges(const AcDbEntity& entity, std::vector<Segment>& out) const;
    // The positions of a mesh's records in order: vertices, then face records.
    std::vector<const AcDbObject*> records(const AcDbEntity& mesh) const;

    const AcDbDatabase& m_database;
};
