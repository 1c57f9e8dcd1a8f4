#include "ArxModelerEntity.h"

#include "AcDbBody.h"
#include "AcDbRegion.h"
#include "ArxPrimitiveText.h"
#include "DxfDrawingReader.h"
#include "DxfDrawingWriter.h"

ARX_DEFINE_MEMBERS(ArxModelerEntity, AcDbEntity, L"")

Acad::ErrorStatus ArxModelerEntity::setBody(const ArxModelerBody* body)
{
    if (Acad::ErrorStatus es = assertWriteEnabled(); es != Acad::eOk)
        return es;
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
    if (!m_body || m_body->isSingleFace())
        return Acad::eCannotExplodeEntity;
    const auto add = [&](AcDbEntity* piece) {
        copyPropertiesTo(*piece);
        entitySet.append(piece);
    };
    for (const ArxPlaneFace& face : m_body->planeFaces())
        add(new AcDbRegion(face));
    for (int i = 0; i < m_body->curvedFaceCount(); ++i) {
        auto* body = new AcDbBody;
        const ArxModelerBody curved = m_body->curvedFace();
        body->setBody(&curved);
        add(body);
    }
    return Acad::eOk;
}

Acad::ErrorStatus ArxModelerEntity::transformBy(const AcGeMatrix3d& matrix)
{
    if (Acad::ErrorStatus es = assertWriteEnabled(); es != Acad::eOk)
        return es;
    if (!matrix.isUniScaledOrtho())
        return Acad::eCannotScaleNonUniformly;
    return m_body ? m_body->transformBy(matrix) : Acad::eOk;
}

std::unique_ptr<AcDbEntity> ArxModelerEntity::fromDxf(const DxfEntityGroups& groups, DxfDrawingReader& reader,
                                                      std::unique_ptr<ArxModelerEntity> entity)
{
    std::string error;
    std::optional<ArxModelerBody> body = ArxModelerBody::parse(groups.text(1), error);
    if (std::string ignored; !body)
        body = ArxModelerBody::parse(ArxPrimitiveText::unscrambled(groups.text(1)), ignored);
    if (!body) {
        std::string message = "line " + std::to_string(groups.line()) + ": ";
        message += groups.type();
        if (const std::string_view handle = groups.handle(); !handle.empty()) {
            message += ' ';
            message += handle;
        }
        message += " skipped, ";
        message += error;
        reader.warn(message);
        return nullptr;
    }
    entity->setBody(&*body);
    return entity;
}

void ArxModelerEntity::writeDxf(const AcDbEntity& entity, DxfDrawingWriter& writer)
{
    // A solid without a body is written without modeler data.
    const ArxModelerBody* body = static_cast<const ArxModelerEntity&>(entity).body();
    writer.out().text(100, "AcDbModelerGeometry");
    writer.out().integer(70, 1);
    if (body)
        writer.out().text(1, ArxPrimitiveText::scrambled(body->text()));
}
