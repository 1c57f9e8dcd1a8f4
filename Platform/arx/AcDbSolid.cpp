/*
 * Implements a four-cornered solid: the DXF reader converts its corners from object to world
 * coordinates, and indexed corner access is limited to 0 through 3.
 */
#include "AcDbSolid.h"

#include "DxfDrawingReader.h"

ARX_DEFINE_MEMBERS(AcDbSolid, AcDbEntity, L"SOLID")

namespace {

std::unique_ptr<AcDbEntity> readSolid(const DxfEntityGroups& e, DxfDrawingReader&)
{
    // Corners are in the object coordinate system; a missing fourth one is the third.
    const AcGeVector3d normal = e.extrusion();
    const auto corner = [&](int code) { return DxfEntityGroups::toWorld(e.point(code), normal); };
    // When group 13 is absent, group 12 is used for it, so a three-cornered solid stores its third
    // corner twice.
    return std::make_unique<AcDbSolid>(corner(10), corner(11), corner(12), corner(e.find(13) ? 13 : 12));
}

const bool kRegistered = DxfDrawingReader::registerEntityReader("SOLID", readSolid);

} // namespace

Acad::ErrorStatus AcDbSolid::getPointAt(Adesk::UInt16 index, AcGePoint3d& point) const
{
    // The index is unsigned, so only the upper bound needs a check.
    if (index > 3)
        return Acad::eInvalidIndex;
    point = m_corners[index];
    return Acad::eOk;
}

Acad::ErrorStatus AcDbSolid::setPointAt(Adesk::UInt16 index, const AcGePoint3d& point)
{
    if (index > 3)
        return Acad::eInvalidIndex;
    // The write goes through setMember, and its status is returned unchanged.
    return setMember(m_corners[index], point);
}
