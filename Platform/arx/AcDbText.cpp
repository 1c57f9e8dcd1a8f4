/*
 * Reads TEXT entities from DXF: text is decoded from UTF-8 group 1, the position comes from group
 * 10 converted to world coordinates, and the height from 40; rotation 50 is converted from degrees
 * to radians.
 */
#include "AcDbText.h"

#include <numbers>

#include "DxfDrawingReader.h"
#include "Utf8.h"

ARX_DEFINE_MEMBERS(AcDbText, AcDbEntity, L"TEXT")

namespace {

std::unique_ptr<AcDbEntity> readText(const DxfEntityGroups& e, DxfDrawingReader&)
{
    const std::wstring text = Utf8::Decode(e.text(1));
    return std::make_unique<AcDbText>(DxfEntityGroups::toWorld(e.point(10), e.extrusion()), text.c_str(),
                                      e.real(40), e.real(50) * std::numbers::pi / 180.0);
}

const bool kRegistered = DxfDrawingReader::registerEntityReader("TEXT", readText);

} // namespace
