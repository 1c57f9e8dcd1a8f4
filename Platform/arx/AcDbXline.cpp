/*
 * Registers a reader that builds XLINE entities through the shared unbounded-line DXF code; no
 * writer is registered here.
 */
#include "AcDbXline.h"

#include "DxfDrawingReader.h"

ARX_DEFINE_MEMBERS(AcDbXline, ArxUnboundedLine, L"XLINE")

namespace {

std::unique_ptr<AcDbEntity> readXline(const DxfEntityGroups& groups, DxfDrawingReader& reader)
{
    return ArxUnboundedLine::fromDxf(groups, reader, std::make_unique<AcDbXline>());
}

const bool kRegistered = DxfDrawingReader::registerEntityReader("XLINE", readXline);

} // namespace
