// A record of a polyline: a vertex or, in a polyface mesh, a face record. It
// belongs to its polyline and joins the drawing with it. Face records keep
// the position (0, 0, 0) that files give them.
#pragma once

#include "AcDbEntity.h"
#include "AcGePoint3d.h"

class AcDbVertex : public AcDbEntity
{
    ARX_DECLARE_MEMBERS(AcDbVertex)

  public:
    AcGePoint3d position() const { return m_position; }
    Acad::ErrorStatus setPosition(const AcGePoint3d& position);

  protected:
    AcDbVertex() = default;
    explicit AcDbVertex(const AcGePoint3d& position) : m_position(position) {}
    AcDbVertex(const AcDbVertex&) = default;

  private:
    AcGePoint3d m_position;
};
