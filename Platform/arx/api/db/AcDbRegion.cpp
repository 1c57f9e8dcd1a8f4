/*
 * Reads and writes REGION entities, whose face is kept as an ArxPlaneFace, and explodes or
 * transforms that face. Reading accepts the face as plain text, as scrambled text, or as ACIS data
 * holding exactly one plane face; anything else is skipped with a warning. Writing emits the face
 * as scrambled text, so a region read from ACIS data is written back in the text form.
 */
#include "AcDbRegion.h"

#include "AcDbCircle.h"
#include "AcDbLine.h"
#include "ArxAcisText.h"
#include "ArxModelerBody.h"
#include "ArxPrimitiveText.h"
#include "DxfDrawingReader.h"
#include "DxfDrawingWriter.h"

ARX_DEFINE_MEMBERS(AcDbRegion, AcDbEntity, L"REGION")

namespace {

std::unique_ptr<AcDbEntity> readRegion(const DxfEntityGroups& e, DxfDrawingReader& reader)
{
    // Group 1 holds the face as text, plain or scrambled.
    std::string error;
    // If the face turns out not to be ACIS data either, this first parse's error is the one
    // reported; the unscrambled retry's error is dropped.
    std::optional<ArxPlaneFace> face = ArxPlaneFace::parse(e.text(1), error);
    if (std::string ignored; !face)
        face = ArxPlaneFace::parse(ArxPrimitiveText::unscrambled(e.text(1)), ignored);
    if (!face) {
        // ACIS data: a region is one plane face.
        const std::string sat = ArxAcisText::fromGroups(e);
        // When the group text is not SAT, error keeps the first text parse's message; when it is
        // SAT, the body parse's or the shape check's message replaces it.
        if (ArxAcisText::isSat(sat)) {
            const std::optional<ArxModelerBody> body = ArxModelerBody::parse(sat, error);
            if (body) {
                std::vector<ArxPlaneFace> faces = body->planeFaces();
                // Only a body with a single plane face and no curved faces is accepted; two plane
                // faces, or any curved face, leaves face empty with the explanatory error.
                if (faces.size() == 1 && body->curvedFaceCount() == 0)
                    face = std::move(faces.front());
                else
                    error = "its ACIS data is not one plane face bounded by straight edges or a circle";
            }
        }
    }
    if (!face) {
        reader.warn("line " + std::to_string(e.line()) + ": REGION " + std::string(e.handle()) +
                    " skipped, " + error);
        // A null result drops this entity; the warning names its file line and handle.
        return nullptr;
    }
    return reader.make<AcDbRegion>(*face);
}

// The face as text (see ArxPlaneFace), scrambled as modeler data is kept.
void writeRegion(const AcDbEntity& entity, DxfDrawingWriter& w)
{
    const ArxPlaneFace* face = static_cast<const AcDbRegion&>(entity).face();
    w.out().text(100, "AcDbModelerGeometry");
    w.out().integer(70, 1);
    // An empty region still writes its subclass marker and flag, but no group 1.
    if (!face)
        return;
    std::string text = face->isDisc() ? "DISC" : "POLYGON";
    // Each call adds a space and then count doubles read consecutively from the given address, so
    // a point passes its x member to give x, y and z.
    const auto append = [&text](const double* values, std::size_t count) {
        text += ' ';
        ArxPrimitiveText::appendNumbers(text, values, count);
    };
    if (face->isDisc()) {
        const AcGePoint3d center = face->center();
        const AcGeVector3d normal = face->normal();
        const double radius = face->radius();
        // A disc gives centre, normal and radius: DISC followed by seven numbers, ahead of any
        // corners.
        append(&center.x, 3);
        append(&normal.x, 3);
        append(&radius, 1);
    }
    for (const AcGePoint3d& corner : face->corners())
        append(&corner.x, 3);
    // The whole text is scrambled once at the end, matching the unscrambled retry in readRegion.
    w.out().text(1, ArxPrimitiveText::scrambled(text));
}

const bool kRegistered = DxfDrawingReader::registerEntityReader("REGION", readRegion) &&
                         DxfDrawingWriter::registerEntityWriter(AcDbRegion::desc(), writeRegion);

} // namespace

Acad::ErrorStatus AcDbRegion::explode(AcDbVoidPtrArray& entitySet) const
{
    if (!m_face)
        return Acad::eCannotExplodeEntity;
    // Every piece gets this region's entity properties before it is appended; the pieces are
    // allocated here and handed over through entitySet.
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

Acad::ErrorStatus AcDbRegion::transformBy(const AcGeMatrix3d& matrix)
{
    // A matrix rejected by checkConformal leaves the face unchanged; an empty region accepts any
    // conformal matrix without change.
    if (Acad::ErrorStatus es = checkConformal(matrix); es != Acad::eOk)
        return es;
    if (m_face)
        m_face = m_face->transformed(matrix);
    return Acad::eOk;
}
