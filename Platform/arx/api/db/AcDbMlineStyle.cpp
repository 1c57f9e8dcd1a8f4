/*
 * Reads DXF MLINESTYLE objects into AcDbMlineStyle: the flags come from group 70, and each offset
 * group makes one element together with the colour that follows it. The name and all groups are
 * kept so they can be written back. addElement and keepAsRead refuse changes unless the style may
 * be written.
 */
#include "AcDbMlineStyle.h"

#include "DxfDrawingReader.h"
#include "Utf8.h"

ARX_DEFINE_MEMBERS(AcDbMlineStyle, AcDbObject, L"MLINESTYLE")

namespace {

std::unique_ptr<AcDbObject> readStyle(const DxfEntityGroups& e, DxfDrawingReader& reader)
{
    // Each element is an offset (49) followed by its colour (62) and linetype (6).
    auto style = reader.make<AcDbMlineStyle>();
    style->setFlags(static_cast<int>(e.integer(70, 0)));
    double offset = 0.0;
    // This is the colour of an element that has no 62 group.
    int color = 256;
    bool open = false;
    for (const DxfGroup& g : e.groups()) {
        if (g.code == 49) {
            // An element is committed only when the next offset arrives or the groups end, so that
            // its 62 can follow it.
            if (open)
                style->addElement(offset, color);
            offset = g.real();
            color = 256;
            open = true;
        } else if (g.code == 62 && open) {
            color = static_cast<int>(g.integer());
        }
    }
    if (open)
        style->addElement(offset, color);
    // When group 2 is absent, the name "Standard" is used.
    style->keepAsRead(Utf8::Decode(e.text(2, "Standard")), DxfKeptGroups(e));
    return style;
}

const bool kRegistered = DxfDrawingReader::registerObjectReader("MLINESTYLE", readStyle);

} // namespace

Acad::ErrorStatus AcDbMlineStyle::addElement(double offset, int colorIndex)
{
    if (Acad::ErrorStatus es = assertWriteEnabled(); es != Acad::eOk)
        return es;
    // Offsets and colours are parallel vectors of equal length, indexed together by elementOffset
    // and elementColorIndex.
    m_offsets.push_back(offset);
    m_colors.push_back(colorIndex);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbMlineStyle::keepAsRead(std::wstring name, DxfKeptGroups groups)
{
    if (Acad::ErrorStatus es = assertWriteEnabled(); es != Acad::eOk)
        return es;
    m_name = std::move(name);
    m_kept = std::move(groups);
    return Acad::eOk;
}
