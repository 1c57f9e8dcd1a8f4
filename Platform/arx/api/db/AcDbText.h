// A single-line text: insertion point, height, rotation and the text.
#pragma once

#include <string>

#include "AcDbEntity.h"
#include "AcGePoint3d.h"

class AcDbText : public AcDbEntity
{
    ARX_DECLARE_MEMBERS(AcDbText)
    ARX_DECLARE_CLONE(AcDbText)

  public:
    AcDbText() = default;
    AcDbText(const AcGePoint3d& position, const ACHAR* text, double height = 0.0, double rotation = 0.0)
        : m_position(position), m_text(text ? text : L""), m_height(height), m_rotation(rotation)
    {
    }

    AcGePoint3d position() const { return m_position; }
    double height() const { return m_height; }
    double rotation() const { return m_rotation; }
    // The text, valid while the entity lives and is not changed.
    const ACHAR* textStringConst() const { return m_text.c_str(); }
    Acad::ErrorStatus transformBy(const AcGeMatrix3d& matrix) override;

  private:
    AcDbText(const AcDbText&) = default;

    AcGePoint3d m_position;
    std::wstring m_text;
    double m_height = 0.0;
    double m_rotation = 0.0;
};
