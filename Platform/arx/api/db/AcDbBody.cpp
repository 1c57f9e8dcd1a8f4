/*
 * Registers the DXF reader and writer of BODY entities, both built on ArxModelerEntity's shared
 * code, and writes modeler bodies and region faces to a SAT file.
 */
#include "AcDbBody.h"

#include "AcDbRegion.h"
#include "ArxHost.h"
#include "ArxSatWriter.h"
#include "DxfDrawingReader.h"
#include "DxfDrawingWriter.h"
#include "ReplacementFile.h"

ARX_DEFINE_MEMBERS(AcDbBody, ArxModelerEntity, L"BODY")

namespace {

std::unique_ptr<AcDbEntity> readBody(const DxfEntityGroups& groups, DxfDrawingReader& reader)
{
    return ArxModelerEntity::fromDxf(groups, reader, reader.make<AcDbBody>());
}

const bool kRegistered = DxfDrawingReader::registerEntityReader("BODY", readBody) &&
                         DxfDrawingWriter::registerEntityWriter(AcDbBody::desc(), ArxModelerEntity::writeDxf);

} // namespace

Acad::ErrorStatus AcDbBody::acisOut(const ACHAR* path, const AcDbVoidPtrArray& entities)
{
    if (!path || !*path)
        return Acad::eInvalidInput;
    // Bodies are faceted at the FACETRES system variable in force when the writer is made.
    ArxSatWriter writer(ArxHost::instance().sysVars().facetRes());
    for (int i = 0; i < entities.length(); ++i) {
        const auto* entity = static_cast<const AcDbEntity*>(entities[i]);
        // A modeler entity without a body, or a region without a face, adds nothing.
        if (const auto* modeler = ArxModelerEntity::cast(entity); modeler && modeler->body())
            writer.add(*modeler->body());
        else if (const auto* region = AcDbRegion::cast(entity); region && region->face())
            writer.add(*region->face());
    }
    // Checked before the file is opened, so nothing is created when no entity qualifies.
    if (writer.bodyCount() == 0)
        return Acad::eInvalidInput;
    ReplacementFile file(path);
    if (!file.Open())
        return Acad::eCantOpenFile;
    // Commit runs only after a successful write; either step failing gives eFileAccessErr.
    if (!writer.write(file) || !file.Commit())
        return Acad::eFileAccessErr;
    return Acad::eOk;
}
