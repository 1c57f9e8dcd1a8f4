// What 3D solids and bodies share in this host: an optional modeler body
// (see ArxModelerBody), its extents and its motion.
#pragma once

#include <memory>
#include <optional>

#include "AcDbEntity.h"
#include "AcDbExtents.h"
#include "ArxModelerBody.h"

class DxfDrawingReader;
class DxfDrawingWriter;
class DxfEntityGroups;

class ArxModelerEntity : public AcDbEntity
{
    ARX_DECLARE_MEMBERS(ArxModelerEntity)

  public:
    // The entity's own modeler body, or null when it has none. It stays the
    // entity's: callers copy it (setBody does) and never free it.
    const ArxModelerBody* body() const { return m_body ? &*m_body : nullptr; }
    // Takes a copy of the body (null empties the entity); the caller keeps
    // what it passed.
    Acad::ErrorStatus setBody(const ArxModelerBody* body);
    bool isNull() const { return !m_body; }

    // eNullExtents when the entity has no body.
    Acad::ErrorStatus getGeomExtents(AcDbExtents& extents) const;
    // A region per plane face of the body and a single-face body per curved
    // face (see ArxModelerBody::planeFaces). eCannotExplodeEntity without a
    // body or for a single-face body.
    Acad::ErrorStatus explode(AcDbVoidPtrArray& entitySet) const override;
    // Rigid motions with at most a uniform scale (else eCannotScaleNonUniformly).
    Acad::ErrorStatus transformBy(const AcGeMatrix3d& matrix) override;

    // The entity given the body of a drawing file's entity (group 1 holds its
    // text); null after a warning that names the entity when the text is not
    // a primitive (the data of another modeler, for example).
    static std::unique_ptr<AcDbEntity> fromDxf(const DxfEntityGroups& groups, DxfDrawingReader& reader,
                                               std::unique_ptr<ArxModelerEntity> entity);

    // Writes the modeler groups of a solid or body: its body's text, scrambled
    // as drawings from release 2000 on keep modeler data.
    static void writeDxf(const AcDbEntity& entity, DxfDrawingWriter& writer);

  protected:
    ArxModelerEntity() = default;
    ArxModelerEntity(const ArxModelerEntity&) = default;

  private:
    std::optional<ArxModelerBody> m_body;
};
