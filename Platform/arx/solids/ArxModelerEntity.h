// What 3D solids and bodies share in this host: an optional modeler body
// (see ArxModelerBody), its extents and its motion.
#pragma once

#include <memory>
#include <optional>
#include <string>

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

    // The entity given the body of a drawing file's entity (groups 1 and 3
    // hold a primitive's text or ACIS SAT data). Data that cannot be used
    // leaves the entity without a body after a warning that names it and
    // the reason; text that is neither gives null after such a warning. An
    // entity whose data is in the ACDSDATA section stays empty until its
    // record (readAcdsRecord) is read.
    static std::unique_ptr<AcDbEntity> fromDxf(const DxfEntityGroups& groups, DxfDrawingReader& reader,
                                               std::unique_ptr<ArxModelerEntity> entity);
    // Gives the solid or body that an ACDSDATA record names its body from
    // the record's SAB data (a warning when it cannot be used); adds nothing.
    static std::unique_ptr<AcDbObject> readAcdsRecord(const DxfEntityGroups& record, DxfDrawingReader& reader);

    // Writes the modeler groups of a solid or body: its body's text (or the
    // data it could not use), scrambled as drawings from release 2000 on
    // keep modeler data.
    static void writeDxf(const AcDbEntity& entity, DxfDrawingWriter& writer);

  protected:
    ArxModelerEntity() = default;
    ArxModelerEntity(const ArxModelerEntity&) = default;

  private:
    std::optional<ArxModelerBody> m_body;
    std::string m_acisText; // SAT data that could not be used, kept to write back
};
