#pragma once

#include "ON_Annotation.h"

// A block of text in a plane (version 2 models), with its font.
class ON_TextEntity : public ON_Annotation
{
    ON_OBJECT_DECLARE(ON_TextEntity);

  public:
    bool Write(ON_BinaryArchive& archive) const override;
    bool Read(ON_BinaryArchive& archive) override;

    ON_TextEntity() { m_type = ON::dtTextBlock; }

    ON_wString m_facename;
    // 400 normal, 700 bold.
    int m_fontweight = 400;
    double m_height = 1.0;
};
