#pragma once

#include "ON_Annotation2.h"

// An angular dimension (version 4 models): the arc's angle and radius.
class ON_AngularDimension2 : public ON_Annotation2
{
    ON_OBJECT_DECLARE(ON_AngularDimension2);

  public:
    bool Write(ON_BinaryArchive& archive) const override;
    bool Read(ON_BinaryArchive& archive) override;

    ON_AngularDimension2() { m_type = ON::dtDimAngular; }

    double m_angle = 0.0;
    double m_radius = 0.0;
};
