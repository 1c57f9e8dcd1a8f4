// A linetype: a description and a pattern of dashes (positive lengths),
// gaps (negative) and dots (0), repeated along a line. An element may also
// place a shape or a text; number, text, scale, rotation and offset are kept.
#pragma once

#include <string>
#include <vector>

#include "AcDbSymbolTableRecord.h"
#include "AcGeVector3d.h"

class AcDbLinetypeTableRecord : public AcDbSymbolTableRecord
{
    ARX_DECLARE_MEMBERS(AcDbLinetypeTableRecord)
    ARX_DECLARE_CLONE(AcDbLinetypeTableRecord)

  public:
    AcDbLinetypeTableRecord() = default;

    Acad::ErrorStatus comments(const ACHAR*& text) const;
    Acad::ErrorStatus setComments(const ACHAR* text);
    // The length of one repetition of the pattern.
    double patternLength() const { return m_patternLength; }
    Acad::ErrorStatus setPatternLength(double length);
    int numDashes() const { return static_cast<int>(m_dashes.size()); }
    Acad::ErrorStatus setNumDashes(int count);
    // 0 outside the range of dashes.
    double dashLengthAt(int index) const;
    Acad::ErrorStatus setDashLengthAt(int index, double length);

    // Host side: an element with its shape or text, as DXF holds it.
    struct Dash
    {
        double length = 0.0;
        int flags = 0; // 2 text, 4 shape, 1 rotation absolute
        int shapeNumber = 0;
        double scale = 1.0;
        double rotation = 0.0; // radians
        AcGeVector3d offset;
        std::wstring text;
    };
    const std::vector<Dash>& dashes() const { return m_dashes; }
    Acad::ErrorStatus setDashes(std::vector<Dash> dashes);

  private:
    AcDbLinetypeTableRecord(const AcDbLinetypeTableRecord&) = default;

    std::wstring m_comments;
    double m_patternLength = 0.0;
    std::vector<Dash> m_dashes;
};
