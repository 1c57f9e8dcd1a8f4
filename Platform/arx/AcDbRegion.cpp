/*
 * Reads REGION entities from DXF into a region over a plane face. Exploding a region gives a
 * circle for a disc face, or one line per side for a polygon face; each piece copies the region's
 * properties.
 */
#include "AcDbRegion.h"

#include "AcDbCircle.h"
#include "AcDbLine.h"
#include "ArxPrimitiveText.h"
#include "DxfDrawingReader.h"

ARX_DEFINE_MEMBERS(AcDbRegion, AcDbEntity, L"REGION")

namespace {

std::unique_ptr<AcDbEntity> readRegion(const DxfEntityGroups& e, DxfDrawingReader& reader)
{
    // Group 1 holds the face as text, plain or scrambled.
    std::string error;
    std::optional<ArxPlaneFace> face = ArxPlaneFace::parse(e.text(1), error);
    // If the first parse fails, it is retried on the unscrambled text; the warning reports the
    // error from the first attempt.
    if (std::string ignored; !face)
        face = ArxPlaneFace::parse(ArxPrimitiveText::unscrambled(e.text(1)), ignored);
    if (!face) {
        reader.warn("line " + std::to_string(e.line()) + ": REGION " + std::string(e.handle()) +
                    " skipped, " + error);
        // A face that parses neither way drops only this entity, with a warning, rather than
        // failing the whole read.
        return nullptr;
    }
    return std::make_unique<AcDbRegion>(*face);
}

const bool kRegistered = DxfDrawingReader::registerEntityReader("REGION", readRegion);

} // namespace

Acad::ErrorStatus AcDbRegion::explode(AcDbVoidPtrArray& entitySet) const
{
    if (!m_face)
        return Acad::eCannotExplodeEntity;
    // Each piece is newly allocated and appended to entitySet; this method keeps no pointer to it.
    const auto add = [&](AcDbEntity* piece) {
        copyPropertiesTo(*piece);
        entitySet.append(piece);
    };
    if (m_face->isDisc()) {
        add(new AcDbCircle(m_face->center(), m_face->normal(), m_face->radius()));
        return Acad::eOk;
    }
    const std::vector<AcGePoint3d>& corners = m_face->corners();
    for (std::size_t i = 0; i < corners.size(); ++i)
        add(new AcDbLine(corners[i], corners[(i + 1) % corners.size()]));
    return Acad::eOk;
}
