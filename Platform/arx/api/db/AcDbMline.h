// A multiline: parallel elements along a run of vertices. Each vertex has a
// location, a miter direction and, per element, the offset along the miter
// at which the element passes (scale and justification already applied, as
// drawing files store it). Its style (found by handle in its drawing) says
// which caps it has and orders the elements from bottom to top.
//
// Exploding gives a line per element and segment, the miter lines when the
// style shows them, and for an open multiline its caps: square caps as two
// lines to the middle, round caps and inner arcs as arcs (two when the two
// elements differ in colour). The style's fill is not made.
#pragma once

#include <vector>

#include "AcDbEntity.h"
#include "AcGePoint3d.h"
#include "DxfKeptGroups.h"

class AcDbMlineStyle;

class AcDbMline : public AcDbEntity
{
    ARX_DECLARE_MEMBERS(AcDbMline)
    ARX_DECLARE_CLONE(AcDbMline)

  public:
    AcDbMline() = default;

    // Host side: appends a vertex; eInvalidInput for a number that is not finite.
    Acad::ErrorStatus appendVertex(const AcGePoint3d& location, const AcGeVector3d& miterDirection,
                                   const std::vector<double>& offsets);
    int numVertices() const { return static_cast<int>(m_vertices.size()); }

    Acad::ErrorStatus setClosedMline(bool closed) { return setMember(m_closed, closed); }
    AcGeVector3d normal() const { return m_normal; }
    // eInvalidInput for a vector of no length; a normal is kept at unit length.
    Acad::ErrorStatus setNormal(const AcGeVector3d& normal);
    // Host side: the handle of the style in the multiline's drawing (0: none).
    Acad::ErrorStatus setStyleHandle(Adesk::UInt64 handle) { return setMember(m_styleHandle, handle); }
    // Host side: the groups a drawing file gave, written back as they came
    // (a multiline made otherwise has none and is not written).
    const DxfKeptGroups& keptGroups() const { return m_kept; }
    Acad::ErrorStatus keepAsRead(DxfKeptGroups groups) { return setMember(m_kept, groups); }

    // eInvalidInput with fewer than two vertices, or vertices whose element
    // counts differ from each other or from the style's.
    Acad::ErrorStatus explode(AcDbVoidPtrArray& entitySet) const override;

  private:
    AcDbMline(const AcDbMline&) = default;

    struct Vertex
    {
        AcGePoint3d location;
        AcGeVector3d miter;
        std::vector<double> offsets;
    };

    // The style, when the multiline is in a drawing that holds it.
    const AcDbMlineStyle* style() const;

    std::vector<Vertex> m_vertices;
    bool m_closed = false;
    AcGeVector3d m_normal = AcGeVector3d::kZAxis;
    Adesk::UInt64 m_styleHandle = 0;
    DxfKeptGroups m_kept;
};
