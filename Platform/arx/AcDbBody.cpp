/*
 * Registers BODY as a modeler entity for DXF reading and writing, and handles a SAT export request
 * by checking the path and the entities, without writing anything.
 */
#include "AcDbBody.h"

#include "DxfDrawingReader.h"
#include "DxfDrawingWriter.h"

ARX_DEFINE_MEMBERS(AcDbBody, ArxModelerEntity, L"BODY")

namespace {

std::unique_ptr<AcDbEntity> readBody(const DxfEntityGroups& groups, DxfDrawingReader& reader)
{
    return ArxModelerEntity::fromDxf(groups, reader, std::make_unique<AcDbBody>());
}

// Runs during static initialisation, so the BODY reader and writer are registered before any
// drawing is read.
const bool kRegistered = DxfDrawingReader::registerEntityReader("BODY", readBody) &&
                         DxfDrawingWriter::registerEntityWriter(AcDbBody::desc(), ArxModelerEntity::writeDxf);

} // namespace

Acad::ErrorStatus AcDbBody::acisOut(const ACHAR* path, const AcDbVoidPtrArray& entities)
{
    if (!path || !*path)
        return Acad::eInvalidInput;
    // The first solid or body found stops the scan; a list holding none falls through to
    // eInvalidInput.
    for (int i = 0; i < entities.length(); ++i)
        if (ArxModelerEntity::cast(static_cast<const AcDbEntity*>(entities[i])))
            return Acad::eNotYetImplemented;
    return Acad::eInvalidInput;
}
