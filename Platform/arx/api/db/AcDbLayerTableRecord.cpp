/*
 * Implements a layer record whose setters all go through setMember instead of assigning members
 * directly.
 */
#include "AcDbLayerTableRecord.h"

ARX_DEFINE_MEMBERS(AcDbLayerTableRecord, AcDbSymbolTableRecord, L"LAYER")

AcDbLayerTableRecord::AcDbLayerTableRecord()
{
    m_color.setColorIndex(7);
}

Acad::ErrorStatus AcDbLayerTableRecord::setColor(const AcCmColor& color)
{
    return setMember(m_color, color);
}

// One helper serves the off, frozen and locked flags, each handed in by reference.
Acad::ErrorStatus AcDbLayerTableRecord::setFlag(bool& flag, bool value)
{
    return setMember(flag, value);
}
