// A point entity.
#pragma once

#include "AcDbEntity.h"
#include "AcGePoint3d.h"

class AcDbPoint : public AcDbEntity
{
    ARX_DECLARE_MEMBERS(AcDbPoint)
    ARX_DECLARE_CLONE(AcDbPoint)
    ARX_PLAIN_DATA(AcDbPoint)

  public:
    AcDbPoint() = default;
    explicit AcDbPoint(const AcGePoint3d& position) : m_position(position) {}

    AcGePoint3d position() const { return m_position; }
    // Fails with eNotOpenForWrite while the point is in a database and not open for write.
    Acad::ErrorStatus setPosition(const AcGePoint3d& position) { return setMember(m_position, position); }
    Acad::ErrorStatus transformBy(const AcGeMatrix3d& matrix) override;

  private:
    AcDbPoint(const AcDbPoint&) = default;

    AcGePoint3d m_position;
};
