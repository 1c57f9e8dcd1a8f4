// A polyline record with a position of its own: the vertex of any kind of
// polyline. Face records, which a polyface mesh holds by the million, take
// no room for one.
#pragma once

#include "AcDbVertex.h"

class ArxPlacedVertex : public AcDbVertex
{
  public:
    AcGePoint3d position() const final { return m_position; }
    Acad::ErrorStatus setPosition(const AcGePoint3d& position);

  protected:
    ArxPlacedVertex() = default;
    explicit ArxPlacedVertex(const AcGePoint3d& position) : m_position(position) {}
    ArxPlacedVertex(const ArxPlacedVertex&) = default;

  private:
    AcGePoint3d m_position;
};
