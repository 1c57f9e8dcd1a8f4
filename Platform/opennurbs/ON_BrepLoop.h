#pragma once

#include "ON_BoundingBox.h"
#include "ON_Object.h"
#include "ON_SimpleArray.h"

// A loop of trims bounding a face of a boundary representation.
class ON_BrepLoop : public ON_Object
{
    ON_OBJECT_DECLARE(ON_BrepLoop);

  public:
    // One element of the brep's component list.
    bool Write(ON_BinaryArchive& archive) const override;
    bool Read(ON_BinaryArchive& archive) override;
    // Numbering as in 3DM files.
    enum TYPE { unknown = 0, outer = 1, inner = 2, slit = 3, crvonsrf = 4, ptonsrf = 5 };

    // A face and at least one trim.
    bool IsValid(ON_TextLog* text_log = nullptr) const override;

    int m_loop_index = -1;
    // Indices into the brep's trims, in order around the loop.
    ON_SimpleArray<int> m_ti;
    TYPE m_type = unknown;
    int m_fi = -1;
    // Box of the loop in surface parameters.
    ON_BoundingBox m_pbox;
};
