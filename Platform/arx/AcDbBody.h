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

    // Writes the ACIS bodies of the solids and bodies among the entities
    // (AcDbEntity pointers) to a SAT file. The host has no ACIS writer: it
    // answers eNotYetImplemented when there is such an entity, writing
    // nothing, and eInvalidInput when there is none or the path is empty.
    static Acad::ErrorStatus acisOut(const ACHAR* path, const AcDbVoidPtrArray& entities);

  private:
    AcDbBody(const AcDbBody&) = default;
};
