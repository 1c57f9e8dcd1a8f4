/*
 * Gives rays and construction lines their shared behaviour: a base point and a unit direction that
 * are read from and written to DXF and moved by matrices. fromDxf fills an entity the caller has
 * already created, and drops it when the direction has no length.
 */
#include "ArxUnboundedLine.h"

#include "DxfDrawingReader.h"
#include "DxfDrawingWriter.h"
#include "Utf8.h"

ARX_DEFINE_MEMBERS(ArxUnboundedLine, AcDbEntity, L"")

ArxUnboundedLine::ArxUnboundedLine(const AcGePoint3d& base, const AcGeVector3d& direction) : m_base(base)
{
    // The status is not checked: a zero or non-finite direction leaves the default X axis in
    // place.
    setUnitDir(direction);
}

Acad::ErrorStatus ArxUnboundedLine::setUnitDir(const AcGeVector3d& direction)
{
    return setUnitVector(m_direction, direction);
}

std::unique_ptr<AcDbEntity> ArxUnboundedLine::fromDxf(const DxfEntityGroups& groups, DxfDrawingReader& reader,
                                                      std::unique_ptr<ArxUnboundedLine> entity)
{
    entity->setBasePoint(groups.point(10));
    const AcGePoint3d d = groups.point(11);
    // A zero vector in group 11 makes setUnitDir fail, and the entity is not returned.
    if (entity->setUnitDir(d.asVector()) != Acad::eOk) {
        reader.warn("line " + std::to_string(groups.line()) + ": " + std::string(groups.type()) + " " +
                    std::string(groups.handle()) + " has no direction; skipped");
        return nullptr;
    }
    return entity;
}

void ArxUnboundedLine::writeDxf(const AcDbEntity& entity, DxfDrawingWriter& writer)
{
    const auto& line = static_cast<const ArxUnboundedLine&>(entity);
    // Group 100 gets the runtime class name, so each subclass writes its own marker.
    writer.out().text(100, Utf8::Encode(entity.isA()->name()));
    writer.out().point(10, line.basePoint());
    writer.out().vector(11, line.unitDir());
}

Acad::ErrorStatus ArxUnboundedLine::transformBy(const AcGeMatrix3d& matrix)
{
    // The direction goes first: if the matrix maps it to zero length, the call returns before the
    // base point moves, so neither member changes.
    if (Acad::ErrorStatus es = setUnitDir(matrix * m_direction); es != Acad::eOk)
        return es;
    return setMember(m_base, matrix * m_base);
}
