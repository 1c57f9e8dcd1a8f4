// A hatch: boundary loops in the plane of its normal at its elevation (the
// object coordinate system of the normal), filled solid or with pattern
// lines (see ArxHatchPattern). Which loops bound it follows the hatch style:
// all of them (kNormal), the external and outermost ones (kOuter), or the
// external ones (kIgnore). Exploding gives a line per pattern dash and a
// point per dot, or for a solid fill the 2D solids (triangles for one loop,
// trapezoids for several) that fill
// the area the loops bound (holes and islands alternate; arcs are followed
// by chords). A loop's edges are straight, circular arcs (a bulge per
// vertex) or elliptic arcs; pattern lines are cut at the exact arcs.
// Spline edges are not modelled.
#pragma once

#include <string>
#include <vector>

#include "AcDbEntity.h"
#include "AcGePoint3d.h"
#include "ArxHatchPattern.h"

class AcDbHatch : public AcDbEntity
{
    ARX_DECLARE_MEMBERS(AcDbHatch)
    ARX_DECLARE_CLONE(AcDbHatch)

  public:
    enum HatchLoopType {
        kDefault = 0,
        kExternal = 1,
        kPolyline = 2,
        kDerived = 4,
        kTextbox = 8,
        kOutermost = 16
    };
    enum HatchStyle { kNormal = 0, kOuter = 1, kIgnore = 2 };
    enum HatchPatternType { kUserDefined = 0, kPreDefined = 1, kCustomDefined = 2 };

    // A solid fill explodes from at most this many corners in all, into
    // at most kMaxFillPieces pieces.
    static constexpr std::size_t kMaxFillCorners = 10000;
    static constexpr std::size_t kMaxFillPieces = 1000000;

    AcDbHatch() = default;

    // Adds a loop of three vertices or more, or of two joined by an arc,
    // with the bulge of the edge from each vertex to the next (none: all
    // straight); eInvalidInput otherwise.
    Acad::ErrorStatus appendLoop(Adesk::Int32 loopType, const std::vector<AcGePoint2d>& vertices,
                                 const std::vector<double>& bulges = {});
    // Adds a loop whose edges may also be elliptic arcs (each starting at
    // its vertex and ending at the next, of at most a full turn from a
    // start parameter within 8 pi of 0); a loop of one vertex is a closed
    // ellipse.
    Acad::ErrorStatus appendLoop(Adesk::Int32 loopType, const ArxHatchPattern::Loop& loop);
    int numLoops() const { return static_cast<int>(m_loops.size()); }
    // Host side: loop i's type and vertices, and the pattern's line families.
    Adesk::Int32 loopTypeAt(int index) const { return m_loops[static_cast<std::size_t>(index)].type; }
    const std::vector<AcGePoint2d>& loopAt(int index) const
    {
        return m_loops[static_cast<std::size_t>(index)].boundary.vertices;
    }
    // Host side: loop i with its bulges and elliptic arcs.
    const ArxHatchPattern::Loop& loopEdgesAt(int index) const
    {
        return m_loops[static_cast<std::size_t>(index)].boundary;
    }
    const std::vector<ArxHatchPattern::Family>& patternLines() const { return m_families; }
    HatchStyle hatchStyle() const { return m_style; }
    Acad::ErrorStatus setHatchStyle(HatchStyle style) { return setMember(m_style, style); }
    bool isSolidFill() const { return m_solidFill; }
    // Host side: a solid fill, or a pattern of these line families
    // (already scaled and turned).
    Acad::ErrorStatus setSolidFill() { return setPattern(true, {}); }
    Acad::ErrorStatus setPatternLines(const std::vector<ArxHatchPattern::Family>& families)
    {
        return setPattern(false, families);
    }
    // The pattern as it is named and was laid out: its name ("SOLID" for a
    // solid fill), kind, angle (radians), scale and, for a user-defined
    // one, whether it is crossed. The line families hold the result.
    const ACHAR* patternName() const { return m_patternName.c_str(); }
    HatchPatternType patternType() const { return m_patternType; }
    double patternAngle() const { return m_patternAngle; }
    double patternScale() const { return m_patternScale; }
    bool patternDouble() const { return m_patternDouble; }
    // Host side: records how the pattern was defined.
    Acad::ErrorStatus setPatternDefinition(HatchPatternType type, const ACHAR* name, double angle,
                                           double scale, bool crossed);
    double elevation() const { return m_elevation; }
    Acad::ErrorStatus setElevation(double elevation) { return setMember(m_elevation, elevation); }
    AcGeVector3d normal() const { return m_normal; }
    // eInvalidInput for a vector of no length; a normal is kept at unit length.
    Acad::ErrorStatus setNormal(const AcGeVector3d& normal);

    // eInvalidInput for a hatch without loops, a pattern too dense to lay
    // out, or a fill of more than kMaxFillCorners corners or of more than
    // kMaxFillPieces pieces.
    Acad::ErrorStatus explode(AcDbVoidPtrArray& entitySet) const override;

  private:
    AcDbHatch(const AcDbHatch&) = default;

    struct Loop
    {
        Adesk::Int32 type = kDefault;
        ArxHatchPattern::Loop boundary;
    };

    Acad::ErrorStatus setPattern(bool solid, const std::vector<ArxHatchPattern::Family>& families);
    // The loops that bound the hatch in its style.
    std::vector<ArxHatchPattern::Loop> boundary() const;
    AcGePoint3d toWorld(const AcGePoint2d& p) const;

    std::vector<Loop> m_loops;
    HatchStyle m_style = kNormal;
    bool m_solidFill = false;
    std::vector<ArxHatchPattern::Family> m_families;
    std::wstring m_patternName = L"_USER";
    HatchPatternType m_patternType = kUserDefined;
    double m_patternAngle = 0.0;
    double m_patternScale = 1.0;
    bool m_patternDouble = false;
    double m_elevation = 0.0;
    AcGeVector3d m_normal = AcGeVector3d::kZAxis;
};
