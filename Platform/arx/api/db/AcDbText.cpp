/*
 * Reads and writes single-line text in DXF and moves text under conformal transforms. The reader
 * and writer are registered while the program's statics are initialised. Angles are stored in
 * radians and written in degrees.
 */
#include "AcDbText.h"

#include <numbers>

#include "DxfDrawingReader.h"
#include "DxfDrawingWriter.h"
#include "Utf8.h"

ARX_DEFINE_MEMBERS(AcDbText, AcDbEntity, L"TEXT")

namespace {

std::unique_ptr<AcDbEntity> readText(const DxfEntityGroups& e, DxfDrawingReader& reader)
{
    const std::wstring text = Utf8::Decode(e.text(1));
    // Group 10 is given in the entity's own coordinate system and is turned into world coordinates
    // with the extrusion. Group 50 is converted from degrees, so 90 becomes pi/2.
    return reader.make<AcDbText>(DxfEntityGroups::toWorld(e.point(10), e.extrusion()), text.c_str(),
                                 e.real(40), e.real(50) * std::numbers::pi / 180.0);
}

void writeText(const AcDbEntity& entity, DxfDrawingWriter& w)
{
    const auto& text = static_cast<const AcDbText&>(entity);
    DxfGroupWriter& out = w.out();
    out.text(100, "AcDbText");
    out.point(10, text.position());
    out.real(40, text.height());
    out.text(1, std::wstring_view(text.textStringConst()));
    out.real(50, text.rotation() * 180.0 / std::numbers::pi);
    // The second subclass marker follows the DXF layout of TEXT, which carries two such markers.
    out.text(100, "AcDbText");
}

const bool kRegistered = DxfDrawingReader::registerEntityReader("TEXT", readText) &&
                         DxfDrawingWriter::registerEntityWriter(AcDbText::desc(), writeText);

} // namespace

Acad::ErrorStatus AcDbText::transformBy(const AcGeMatrix3d& matrix)
{
    // A matrix that is not conformal is rejected, so scaling the height by one factor stays
    // meaningful.
    if (Acad::ErrorStatus es = checkConformal(matrix); es != Acad::eOk)
        return es;
    m_position = matrix * m_position;
    m_height *= matrix.scale();
    return Acad::eOk;
}
