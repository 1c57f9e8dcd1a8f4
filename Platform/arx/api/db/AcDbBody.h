// A body: an entity holding a modeler body (see ArxModelerEntity) as a 3D
// solid does; a solid takes it over through body() and setBody().
#pragma once

#include "AcArray.h"
#include "ArxModelerEntity.h"

class AcDbBody : public ArxModelerEntity
{
    ARX_DECLARE_MEMBERS(AcDbBody)
    ARX_DECLARE_CLONE(AcDbBody)

  public:
    AcDbBody() = default;

    // Writes the bodies of the solids, bodies and regions among the entities
    // (AcDbEntity pointers; null ones and other classes are passed over) to
    // a SAT file, one body each, faceted at the FACETRES in force (see
    // ArxSatWriter). The file is written beside the path and put in its
    // place only when complete: eInvalidInput when there is no such entity or
    // no path, eCantOpenFile when the file cannot be made, eFileAccessErr
    // when a write fails; no file is left behind on failure.
    static Acad::ErrorStatus acisOut(const ACHAR* path, const AcDbVoidPtrArray& entities);

  private:
    AcDbBody(const AcDbBody&) = default;
};
