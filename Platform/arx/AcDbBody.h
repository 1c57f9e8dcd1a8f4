// A body: an entity holding a modeler body (see ArxModelerEntity) as a 3D
// solid does; a solid takes it over through body() and setBody().
#pragma once

#include "ArxModelerEntity.h"

class AcDbBody : public ArxModelerEntity
{
    ARX_DECLARE_MEMBERS(AcDbBody)
    ARX_DECLARE_CLONE(AcDbBody)

  public:
    AcDbBody() = default;

  private:
    AcDbBody(const AcDbBody&) = default;
};
