#include "AcDbBody.h"

#include "DxfDrawingReader.h"

ARX_DEFINE_MEMBERS(AcDbBody, ArxModelerEntity, L"BODY")

namespace {

std::unique_ptr<AcDbEntity> readBody(const DxfEntityGroups& groups, DxfDrawingReader& reader)
{
    return ArxModelerEntity::fromDxf(groups, reader, std::make_unique<AcDbBody>());
}

const bool kRegistered = DxfDrawingReader::registerEntityReader("BODY", readBody);

} // namespace
