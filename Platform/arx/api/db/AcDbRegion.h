// A region: in this host a plane face (see ArxPlaneFace), a polygon or a
// disc. Exploding gives its outline: a line per polygon edge, or a circle.
#pragma once

#include <memory>
#include <optional>

#include "AcDbEntity.h"
#include "ArxPlaneFace.h"

class AcDbRegion : public AcDbEntity
{
    ARX_DECLARE_MEMBERS(AcDbRegion)
    ARX_DECLARE_CLONE(AcDbRegion)

  public:
    AcDbRegion() = default;
    explicit AcDbRegion(const ArxPlaneFace& face) : m_face(face) {}

    bool isNull() const { return !m_face; }
    // Host side: the region's face, or null for an empty region.
    const ArxPlaneFace* face() const { return m_face ? &*m_face : nullptr; }

    // eCannotExplodeEntity for an empty region.
    Acad::ErrorStatus explode(AcDbVoidPtrArray& entitySet) const override;
    Acad::ErrorStatus transformBy(const AcGeMatrix3d& matrix) override;

  private:
    AcDbRegion(const AcDbRegion&) = default;

    std::optional<ArxPlaneFace> m_face;
};
