/*
 * Registers the construction line class and its DXF reading and writing. Both directions go
 * through ArxUnboundedLine, which this class shares with other unbounded lines.
 */
#include "AcDbXline.h"

#include "DxfDrawingReader.h"
#include "DxfDrawingWriter.h"

ARX_DEFINE_MEMBERS(AcDbXline, ArxUnboundedLine, L"XLINE")

namespace {

std::unique_ptr<AcDbEntity> readXline(const DxfEntityGroups& groups, DxfDrawingReader& reader)
{
    return ArxUnboundedLine::fromDxf(groups, reader, reader.make<AcDbXline>());
}

const bool kRegistered =
    DxfDrawingReader::registerEntityReader("XLINE", readXline) &&
    DxfDrawingWriter::registerEntityWriter(AcDbXline::desc(), ArxUnboundedLine::writeDxf);

} // namespace
