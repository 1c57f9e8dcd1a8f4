/*
 * Registers with the DXF drawing writer a function that writes a kept entity back by replaying its
 * stored groups.
 */
#include "ArxKeptEntity.h"

#include "DxfDrawingWriter.h"

ARX_DEFINE_MEMBERS(ArxKeptEntity, AcDbEntity, L"")

namespace {

void writeKept(const AcDbEntity& entity, DxfDrawingWriter& w)
{
    static_cast<const ArxKeptEntity&>(entity).groups().write(w.out());
}

const bool kRegistered = DxfDrawingWriter::registerEntityWriter(ArxKeptEntity::desc(), writeKept);

} // namespace
