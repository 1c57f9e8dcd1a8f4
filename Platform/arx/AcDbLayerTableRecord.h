// A layer: a name and a colour.
#pragma once

#include "AcCmColor.h"
#include "AcDbSymbolTableRecord.h"

class AcDbLayerTableRecord : public AcDbSymbolTableRecord
{
    ARX_DECLARE_MEMBERS(AcDbLayerTableRecord)
    ARX_DECLARE_CLONE(AcDbLayerTableRecord)

public:
    // A new layer has ACI 7 (white).
    AcDbLayerTableRecord();

    AcCmColor color() const { return m_color; }
    Acad::ErrorStatus setColor(const AcCmColor& color);

private:
    AcDbLayerTableRecord(const AcDbLayerTableRecord&) = default;

    AcCmColor m_color;
};
