// A 3D solid: a modeler body (see ArxModelerEntity) that can be written as a
// binary STL file.
#pragma once

#include "ArxModelerEntity.h"

class AcDb3dSolid : public ArxModelerEntity
{
    ARX_DECLARE_MEMBERS(AcDb3dSolid)
    ARX_DECLARE_CLONE(AcDb3dSolid)

  public:
    AcDb3dSolid() = default;

    // Writes the tessellation at the FACETRES in force now as a binary STL
    // file (80-byte header, facet count, 50 bytes a facet, little-endian).
    // The file is made or emptied without following a symbolic link, and an
    // existing file must be the user's own regular file with one link.
    // eNotYetImplemented for ASCII, eInvalidInput for a solid without a body
    // or one that cannot be meshed at FACETRES,
    // eCantOpenFile when the file cannot be made, eFileAccessErr when it
    // cannot be written (the partial file is removed).
    Acad::ErrorStatus stlOut(const ACHAR* fileName, Adesk::Boolean asciiFlag = false) const;

  private:
    AcDb3dSolid(const AcDb3dSolid&) = default;
};
