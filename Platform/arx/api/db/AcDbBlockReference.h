// A block reference: a block table record placed at a position, scaled,
// turned by a rotation about its normal, in the plane of the normal.
#pragma once

#include "AcDbEntity.h"
#include "AcGeMatrix3d.h"
#include "AcGeScale3d.h"

class AcDbBlockReference : public AcDbEntity
{
    ARX_DECLARE_MEMBERS(AcDbBlockReference)
    ARX_DECLARE_CLONE(AcDbBlockReference)
    ARX_PLAIN_DATA(AcDbBlockReference)

  public:
    AcDbBlockReference() = default;
    AcDbBlockReference(const AcGePoint3d& position, AcDbObjectId blockTableRecord)
        : m_position(position), m_block(blockTableRecord)
    {
    }

    AcDbObjectId blockTableRecord() const { return m_block; }
    AcGePoint3d position() const { return m_position; }
    Acad::ErrorStatus setPosition(const AcGePoint3d& position) { return setMember(m_position, position); }
    AcGeScale3d scaleFactors() const { return m_scale; }
    // eInvalidInput for a factor of 0 or one that is not a finite number.
    Acad::ErrorStatus setScaleFactors(const AcGeScale3d& scale);
    double rotation() const { return m_rotation; }
    Acad::ErrorStatus setRotation(double angle) { return setMember(m_rotation, angle); }
    AcGeVector3d normal() const { return m_normal; }
    // eInvalidInput for a vector of no length; a normal is kept at unit length.
    Acad::ErrorStatus setNormal(const AcGeVector3d& normal);

    // Takes the block's entities into the drawing: the block's origin is
    // moved to the origin, the entities scaled, turned by the rotation, put
    // into the plane of the normal and moved to the position.
    AcGeMatrix3d blockTransform() const;

    // Rigid motions with one scale factor: the reference keeps taking its
    // block where the matrix takes it (a mirror turns the sign of the z scale).
    Acad::ErrorStatus transformBy(const AcGeMatrix3d& matrix) override;
    // Copies of the block's entities (erased ones passed over) moved by the
    // block transform; a block reference among them keeps its block, so
    // nested blocks explode one level at a time. eCannotExplodeEntity (with
    // nothing appended) when the block cannot be found or one of its
    // entities cannot be copied; the status of a copy that cannot be moved
    // (eCannotScaleNonUniformly for a circle in a block scaled unevenly).
    Acad::ErrorStatus explode(AcDbVoidPtrArray& entitySet) const override;

  private:
    AcDbBlockReference(const AcDbBlockReference&) = default;

    AcGePoint3d m_position;
    AcDbObjectId m_block;
    AcGeScale3d m_scale;
    double m_rotation = 0.0;
    AcGeVector3d m_normal = AcGeVector3d::kZAxis;
};
