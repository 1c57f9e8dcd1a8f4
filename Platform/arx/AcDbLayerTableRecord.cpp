/*
 * Implements a layer record whose setters change nothing unless the record is open for write;
 * otherwise they return the assertWriteEnabled status.
 */
#include "AcDbLayerTableRecord.h"

ARX_DEFINE_MEMBERS(AcDbLayerTableRecord, AcDbSymbolTableRecord, L"LAYER")

AcDbLayerTableRecord::AcDbLayerTableRecord()
{
    m_color.setColorIndex(7);
}

Acad::ErrorStatus AcDbLayerTableRecord::setColor(const AcCmColor& color)
{
    if (Acad::ErrorStatus es = assertWriteEnabled(); es != Acad::eOk)
        return es;
    m_color = color;
    return Acad::eOk;
}

// Serves the flag setters: the referenced field is written only after the write check passes.
Acad::ErrorStatus AcDbLayerTableRecord::setFlag(bool& flag, bool value)
{
    if (Acad::ErrorStatus es = assertWriteEnabled(); es != Acad::eOk)
        return es;
    flag = value;
    return Acad::eOk;
}
