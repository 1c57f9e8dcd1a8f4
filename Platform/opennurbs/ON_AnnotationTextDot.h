#pragma once

#include "ON_Point.h"
#include "ON_wString.h"

// A text label at a point (version 2 models).
class ON_AnnotationTextDot : public ON_Point
{
    ON_OBJECT_DECLARE(ON_AnnotationTextDot);

  public:
    bool Write(ON_BinaryArchive& archive) const override;
    bool Read(ON_BinaryArchive& archive) override;

    ON_wString m_text;
};
