/*
 * Implements the entity that holds an optional ArxModelerBody, answering extents, explode and
 * transforms from that body and reading and writing it as drawing-file groups. Older files carry
 * the body as text in groups 1 and 3, which fromDxf reads. Newer files carry SAB bytes in
 * ACDSRECORD objects, which readAcdsRecord decodes and attaches to the entity named by the
 * record's owner handle. SAT text that cannot become a body is kept in m_acisText so that writeDxf
 * can write it back unchanged.
 */
#include "ArxModelerEntity.h"

#include "AcDbBody.h"
#include "AcDbRegion.h"
#include "AcDbOpen.h"
#include "AcisBodyReader.h"
#include "AcisRecords.h"
#include "ArxAcisText.h"
#include "DxfDrawingReader.h"
#include "DxfDrawingWriter.h"

ARX_DEFINE_MEMBERS(ArxModelerEntity, AcDbEntity, L"")

namespace {

// The reader is registered by this constant's initializer, at static initialization.
const bool kRegistered = DxfDrawingReader::registerObjectReader("ACDSRECORD", ArxModelerEntity::readAcdsRecord);

} // namespace

Acad::ErrorStatus ArxModelerEntity::setBody(const ArxModelerBody* body)
{
    // Setting and clearing both need write access; a failed check leaves the body as it was.
    if (Acad::ErrorStatus es = assertWriteEnabled(); es != Acad::eOk)
        return es;
    // The body is copied, so the caller keeps ownership of its argument; null removes the body.
    if (body)
        m_body = *body;
    else
        m_body.reset();
    return Acad::eOk;
}

Acad::ErrorStatus ArxModelerEntity::getGeomExtents(AcDbExtents& extents) const
{
    if (!m_body)
        return Acad::eNullExtents;
    extents = m_body->extents();
    return Acad::eOk;
}

Acad::ErrorStatus ArxModelerEntity::explode(AcDbVoidPtrArray& entitySet) const
{
    // A single-face piece from an earlier explode cannot be exploded again.
    if (!m_body || m_body->isSingleFace())
        return Acad::eCannotExplodeEntity;
    // Each piece gets this entity's properties before it joins the set; the pieces are new objects
    // handed to the caller through entitySet.
    const auto add = [&](AcDbEntity* piece) {
        copyPropertiesTo(*piece);
        entitySet.append(piece);
    };
    for (const ArxPlaneFace& face : m_body->planeFaces())
        add(new AcDbRegion(face));
    // Example: a cylinder explodes into two disc regions and one body for its side; a sphere gives
    // only one body.
    for (int i = 0; i < m_body->curvedFaceCount(); ++i) {
        auto* body = new AcDbBody;
        const ArxModelerBody curved = m_body->curvedFace(i);
        body->setBody(&curved);
        add(body);
    }
    return Acad::eOk;
}

Acad::ErrorStatus ArxModelerEntity::transformBy(const AcGeMatrix3d& matrix)
{
    if (Acad::ErrorStatus es = assertWriteEnabled(); es != Acad::eOk)
        return es;
    // Checked before the body, so a solid without a body still refuses a non-uniform scale.
    if (!matrix.isUniScaledOrtho())
        return Acad::eCannotScaleNonUniformly;
    return m_body ? m_body->transformBy(matrix) : Acad::eOk;
}

std::unique_ptr<AcDbEntity> ArxModelerEntity::fromDxf(const DxfEntityGroups& groups, DxfDrawingReader& reader,
                                                      std::unique_ptr<ArxModelerEntity> entity)
{
    // Drawings from release 2013 on keep the data in the ACDSDATA section,
    // which binds it to the entity later (see readAcdsRecord).
    if (!groups.find(1) && groups.find(290))
        return entity;
    std::string error;
    // Group 1 alone is tried first as primitive text. If that fails, the unscrambled and joined
    // groups 1 and 3 are tried, which covers SAT text spread over many groups.
    std::optional<ArxModelerBody> body = ArxModelerBody::parse(groups.text(1), error);
    std::string text;
    if (!body) {
        text = ArxAcisText::fromGroups(groups);
        body = ArxModelerBody::parse(text, error);
    }
    if (body) {
        entity->setBody(&*body);
        return entity;
    }
    std::string message = "line " + std::to_string(groups.line()) + ": " + std::string(groups.type());
    if (const std::string_view handle = groups.handle(); !handle.empty())
        message += " " + std::string(handle);
    // SAT text that could not become a body keeps the entity with a warning; any other failure
    // drops it with a warning.
    if (ArxAcisText::isSat(text)) {
        // Kept without a shape, and written back as it came.
        entity->m_acisText = std::move(text);
        reader.warn(message + " has ACIS data that cannot be used: " + error);
        return entity;
    }
    reader.warn(message + " skipped, " + error);
    return nullptr;
}

std::unique_ptr<AcDbObject> ArxModelerEntity::readAcdsRecord(const DxfEntityGroups& record, DxfDrawingReader& reader)
{
    const DxfGroup* owner = record.find(320);
    if (!owner)
        return nullptr;
    AcDbDatabase& db = reader.database();
    // Group 320 holds the owner's handle in hexadecimal, which must name an entity already read.
    const AcDbObjectId id = db.idFromHandle(owner->hex());
    ArxModelerEntity* entity = nullptr;
    // A handle the database does not know, or a failed open, makes the record be ignored without a
    // warning.
    if (id.isNull() || acdbOpenObject(entity, id, AcDb::kForWrite) != Acad::eOk)
        return nullptr;
    std::string error;
    std::optional<ArxModelerBody> body;
    if (std::optional<std::vector<std::uint8_t>> data = ArxAcisText::sabFromGroups(record, error)) {
        std::optional<AcisRecords> records = AcisRecords::fromSab(*data, error);
        std::optional<AcisBody> acis = records ? AcisBodyReader::read(*records, error) : std::nullopt;
        body = acis ? ArxModelerBody::fromAcis(std::move(*acis), error) : std::nullopt;
    }
    if (body)
        entity->setBody(&*body);
    else
        reader.warn("line " + std::to_string(record.line()) + ": " + std::string(owner->value) +
                    " has ACIS data that cannot be used: " + error);
    // The entity is closed after any setBody. nullptr is returned in every case, so the reader
    // adds no object for the record itself.
    entity->close();
    return nullptr;
}

void ArxModelerEntity::writeDxf(const AcDbEntity& entity, DxfDrawingWriter& writer)
{
    // A solid without a body is written without modeler data, unless it
    // holds data this host could not use.
    const auto& modeler = static_cast<const ArxModelerEntity&>(entity);
    writer.out().text(100, "AcDbModelerGeometry");
    writer.out().integer(70, 1);
    // A body is written from its own text. Without one the kept SAT text is written, and when that
    // is empty, toGroups gives no groups.
    const std::string text = modeler.body() ? modeler.body()->text() : modeler.m_acisText;
    for (const auto& [code, value] : ArxAcisText::toGroups(text))
        writer.out().text(code, value);
}
