#pragma once

#include "ON_Annotation.h"

// An angular dimension (version 2 models): the arc's angle and radius.
class ON_AngularDimension : public ON_Annotation
{
    ON_OBJECT_DECLARE(ON_AngularDimension);

  public:
    bool Write(ON_BinaryArchive& archive) const override;
    bool Read(ON_BinaryArchive& archive) override;

    ON_AngularDimension() { m_type = ON::dtDimAngular; }

    double m_angle = 0.0;
    double m_radius = 0.0;
};
