// What rays and construction lines share in this host: a base point and a
// direction of unit length.
#pragma once

#include <memory>

#include "AcDbEntity.h"
#include "AcGePoint3d.h"

class DxfDrawingReader;
class DxfDrawingWriter;
class DxfEntityGroups;

class ArxUnboundedLine : public AcDbEntity
{
    ARX_DECLARE_MEMBERS(ArxUnboundedLine)

  public:
    AcGePoint3d basePoint() const { return m_base; }
    AcGeVector3d unitDir() const { return m_direction; }
    Acad::ErrorStatus setBasePoint(const AcGePoint3d& point) { return setMember(m_base, point); }
    // Takes the direction scaled to unit length; eInvalidInput for a zero or
    // non-finite vector, which leaves the direction as it was.
    Acad::ErrorStatus setUnitDir(const AcGeVector3d& direction);
    Acad::ErrorStatus transformBy(const AcGeMatrix3d& matrix) override;

    // The entity given the base point (10) and direction (11) of a drawing
    // file's entity; null after a warning naming the entity when the
    // direction has no length.
    // Writes the groups of a ray or an xline (its class name is its subclass).
    static void writeDxf(const AcDbEntity& entity, DxfDrawingWriter& writer);
    static std::unique_ptr<AcDbEntity> fromDxf(const DxfEntityGroups& groups, DxfDrawingReader& reader,
                                               std::unique_ptr<ArxUnboundedLine> entity);

  protected:
    ArxUnboundedLine() = default;
    ArxUnboundedLine(const AcGePoint3d& base, const AcGeVector3d& direction);
    ArxUnboundedLine(const ArxUnboundedLine&) = default;

  private:
    AcGePoint3d m_base;
    AcGeVector3d m_direction = AcGeVector3d::kXAxis;
};
