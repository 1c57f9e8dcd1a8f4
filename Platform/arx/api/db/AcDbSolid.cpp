#include "AcDbSolid.h"

#include "DxfDrawingReader.h"
#include "DxfDrawingWriter.h"

ARX_DEFINE_MEMBERS(AcDbSolid, AcDbEntity, L"SOLID")

namespace {

std::unique_ptr<AcDbEntity> readSolid(const DxfEntityGroups& e, DxfDrawingReader& reader)
{
    // Corners are in the object coordinate system; a missing fourth one is the third.
    const AcGeVector3d normal = e.extrusion();
    const auto corner = [&](int code) { return DxfEntityGroups::toWorld(e.point(code), normal); };
    return reader.make<AcDbSolid>(corner(10), corner(11), corner(12), corner(e.find(13) ? 13 : 12));
}

void writeSolid(const AcDbEntity& entity, DxfDrawingWriter& w)
{
    // The corners in the object coordinates of their plane (the first three
    // span it; +Z when they lie on a line).
    const auto& solid = static_cast<const AcDbSolid&>(entity);
    AcGePoint3d corners[4];
    for (Adesk::UInt16 i = 0; i < 4; ++i)
        solid.getPointAt(i, corners[i]);
    AcGeVector3d normal = (corners[1] - corners[0]).crossProduct(corners[2] - corners[0]);
    if (normal.normalize().length() < 0.5)
        normal = AcGeVector3d::kZAxis;
    w.out().text(100, "AcDbTrace");
    for (int i = 0; i < 4; ++i)
        w.out().point(10 + i, DxfDrawingWriter::toObjectCoordinates(corners[i], normal));
    w.out().vector(210, normal);
}

const bool kRegistered = DxfDrawingReader::registerEntityReader("SOLID", readSolid) &&
                         DxfDrawingWriter::registerEntityWriter(AcDbSolid::desc(), writeSolid);

} // namespace

Acad::ErrorStatus AcDbSolid::getPointAt(Adesk::UInt16 index, AcGePoint3d& point) const
{
    if (index > 3)
        return Acad::eInvalidIndex;
    point = m_corners[index];
    return Acad::eOk;
}

Acad::ErrorStatus AcDbSolid::transformBy(const AcGeMatrix3d& matrix)
{
    if (Acad::ErrorStatus es = assertWriteEnabled(); es != Acad::eOk)
        return es;
    for (AcGePoint3d& corner : m_corners)
        corner = matrix * corner;
    return Acad::eOk;
}
