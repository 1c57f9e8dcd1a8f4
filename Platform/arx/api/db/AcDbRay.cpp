/*
 * Connects rays to DXF: a RAY entity is read through ArxUnboundedLine::fromDxf into a new AcDbRay
 * and written by the shared unbounded-line writer.
 */
#include "AcDbRay.h"

#include "DxfDrawingReader.h"
#include "DxfDrawingWriter.h"

ARX_DEFINE_MEMBERS(AcDbRay, ArxUnboundedLine, L"RAY")

namespace {

std::unique_ptr<AcDbEntity> readRay(const DxfEntityGroups& groups, DxfDrawingReader& reader)
{
    return ArxUnboundedLine::fromDxf(groups, reader, reader.make<AcDbRay>());
}

const bool kRegistered = DxfDrawingReader::registerEntityReader("RAY", readRay) &&
                         DxfDrawingWriter::registerEntityWriter(AcDbRay::desc(), ArxUnboundedLine::writeDxf);

} // namespace
