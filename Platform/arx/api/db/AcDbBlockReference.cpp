/*
 * Reads and writes INSERT entities through the DXF reader and writer, and gives a block reference
 * its geometry. blockTransform builds the matrix from block coordinates to the drawing from the
 * record's origin and the reference's scale, rotation, normal and position. explode copies each
 * live entity of the block and moves it by that matrix. transformBy moves the reference itself so
 * that it keeps taking its block where the matrix takes it. Angles are kept in radians and written
 * to the file in degrees.
 */
#include "AcDbBlockReference.h"

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "AcDbBlockTableRecord.h"
#include "AcDbCurve.h"
#include "AcDbDatabase.h"
#include "DxfDrawingReader.h"
#include "DxfDrawingWriter.h"

ARX_DEFINE_MEMBERS(AcDbBlockReference, AcDbEntity, L"INSERT")

namespace {

// Returns null after a warning in three cases: a reference to the block being read (a block inside
// itself), a name with no block id, and a scale factor of 0. The warning names the line and
// handle.
std::unique_ptr<AcDbEntity> readInsert(const DxfEntityGroups& e, DxfDrawingReader& reader)
{
    const std::string where = "line " + std::to_string(e.line()) + ": INSERT " + std::string(e.handle());
    const std::string_view name = e.text(2);
    if (!reader.currentBlock().empty() && name == reader.currentBlock()) {
        reader.warn(where + " refers to its own block \"" + std::string(name) + "\"; skipped");
        return nullptr;
    }
    const AcDbObjectId block = reader.blockId(name);
    if (block.isNull()) {
        reader.warn(where + " refers to the block \"" + std::string(name) +
                    "\", which is not a valid name; skipped");
        return nullptr;
    }
    const AcGeVector3d normal = e.extrusion();
    // The insertion point is read in the coordinates of the extrusion's plane and taken to world
    // coordinates here.
    auto insert = reader.make<AcDbBlockReference>(DxfEntityGroups::toWorld(e.point(10), normal), block);
    insert->setNormal(normal);
    // DXF gives degrees: 90 becomes pi/2.
    insert->setRotation(e.real(50) * std::numbers::pi / 180.0);
    if (insert->setScaleFactors(AcGeScale3d(e.real(41, 1.0), e.real(42, 1.0), e.real(43, 1.0))) !=
        Acad::eOk) {
        reader.warn(where + " has a scale factor of 0; skipped");
        return nullptr;
    }
    return insert;
}

// Writes the groups readInsert reads back, with the position returned to the normal's plane
// coordinates and the rotation to degrees.
void writeInsert(const AcDbEntity& entity, DxfDrawingWriter& w)
{
    const auto& insert = static_cast<const AcDbBlockReference&>(entity);
    const auto* block = AcDbBlockTableRecord::cast(w.database().objectAt(insert.blockTableRecord()));
    DxfGroupWriter& out = w.out();
    out.text(100, "AcDbBlockReference");
    out.text(2, std::wstring_view(block ? block->name() : L""));
    out.point(10, DxfDrawingWriter::toObjectCoordinates(insert.position(), insert.normal()));
    out.real(41, insert.scaleFactors().sx);
    out.real(42, insert.scaleFactors().sy);
    out.real(43, insert.scaleFactors().sz);
    out.real(50, insert.rotation() * 180.0 / std::numbers::pi);
    out.vector(210, insert.normal());
}

// Registration runs during static initialization; because && stops at false, the writer is
// registered only when the reader's registration returns true.
const bool kRegistered = DxfDrawingReader::registerEntityReader("INSERT", readInsert) &&
                         DxfDrawingWriter::registerEntityWriter(AcDbBlockReference::desc(), writeInsert);

} // namespace

Acad::ErrorStatus AcDbBlockReference::setScaleFactors(const AcGeScale3d& scale)
{
    // NaN fails isfinite, so it is refused like an infinite factor; negative factors are kept,
    // which is how transformBy stores a mirror.
    for (double f : {scale.sx, scale.sy, scale.sz})
        if (f == 0.0 || !std::isfinite(f))
            return Acad::eInvalidInput;
    return setMember(m_scale, scale);
}

Acad::ErrorStatus AcDbBlockReference::setNormal(const AcGeVector3d& normal)
{
    return setUnitVector(m_normal, normal);
}

AcGeMatrix3d AcDbBlockReference::blockTransform() const
{
    // Without a database or a block record, the block origin stays at the origin.
    AcGePoint3d origin;
    if (const AcDbDatabase* db = m_block.database())
        if (const auto* record = AcDbBlockTableRecord::cast(db->objectAt(m_block)))
            origin = record->origin();
    AcGeMatrix3d toOrigin;
    toOrigin.setToTranslation(AcGePoint3d::kOrigin - origin);
    AcGeMatrix3d scale;
    scale.entry[0][0] = m_scale.sx;
    scale.entry[1][1] = m_scale.sy;
    scale.entry[2][2] = m_scale.sz;
    AcGeMatrix3d turn;
    turn.setToRotation(m_rotation, AcGeVector3d::kZAxis);
    AcGeVector3d x;
    AcGeVector3d y;
    AcDbCurve::planeAxes(m_normal, x, y);
    AcGeMatrix3d place;
    place.setCoordSystem(m_position, x, y, m_normal);
    // Applied right to left. Example: origin (1,0,0), sx 2, rotation pi/2, normal z. The block
    // point (2,0,0) goes to (1,0,0), then (2,0,0), then (0,2,0), and is then moved by the
    // position.
    return place * turn * scale * toOrigin;
}

Acad::ErrorStatus AcDbBlockReference::transformBy(const AcGeMatrix3d& matrix)
{
    // The status of checkConformal is returned before any member changes.
    if (Acad::ErrorStatus es = checkConformal(matrix); es != Acad::eOk)
        return es;
    // The turn of the reference's axes, moved: its z axis is the new normal
    // and its x axis, measured in the new plane, the new rotation.
    AcGeVector3d x, y;
    AcDbCurve::planeAxes(m_normal, x, y);
    const AcGeVector3d ux = x * std::cos(m_rotation) + y * std::sin(m_rotation);
    AcGeVector3d newX = matrix * ux;
    newX.normalize();
    // Everything that needs the old normal and rotation is computed before the members are
    // overwritten.
    const AcGeVector3d newNormal = movedNormal(matrix, m_normal);
    const double s = matrix.scale();
    m_position = matrix * m_position;
    m_normal = newNormal;
    AcDbCurve::planeAxes(m_normal, x, y);
    // Example: normal z, rotation pi/2, a pure translation. ux and newX are both (0,1,0), so
    // atan2(1, 0) keeps pi/2.
    m_rotation = std::atan2(newX.dotProduct(y), newX.dotProduct(x));
    // Every factor grows by the matrix's one scale; a mirroring matrix also negates the z factor.
    m_scale = AcGeScale3d(m_scale.sx * s, m_scale.sy * s, m_scale.sz * (matrix.isMirroring() ? -s : s));
    return Acad::eOk;
}

Acad::ErrorStatus AcDbBlockReference::explode(AcDbVoidPtrArray& entitySet) const
{
    const AcDbDatabase* db = m_block.database();
    const auto* record = db ? AcDbBlockTableRecord::cast(db->objectAt(m_block)) : nullptr;
    if (!record)
        return Acad::eCannotExplodeEntity;
    const AcGeMatrix3d transform = blockTransform();
    std::vector<std::unique_ptr<AcDbEntity>> pieces;
    for (const AcDbObjectId& id : record->entityIds()) {
        const auto* entity = AcDbEntity::cast(db->objectAt(id));
        // Ids that are not entities, and erased entities, are passed over without an error.
        if (!entity || entity->isErased())
            continue;
        std::unique_ptr<AcDbEntity> piece(AcDbEntity::cast(entity->clone()));
        if (!piece)
            return Acad::eCannotExplodeEntity;
        if (Acad::ErrorStatus es = piece->transformBy(transform); es != Acad::eOk)
            return es;
        pieces.push_back(std::move(piece));
    }
    // Pieces are handed over only after every copy has been moved. A failure above therefore
    // leaves entitySet untouched and frees the copies made so far.
    for (std::unique_ptr<AcDbEntity>& piece : pieces)
        entitySet.append(piece.release());
    return Acad::eOk;
}
