#pragma once

#include "ON_BoundingBox.h"
#include "ON_Defines.h"
#include "ON_Interval.h"
#include "ON_Object.h"
#include "ON_Surface.h"

// A trim of a boundary representation: the part m_real_curve_domain of the
// brep's 2-D curve m_c2i in the face's surface parameters, belonging to loop
// m_li and (unless singular) to edge m_ei.
class ON_BrepTrim : public ON_Object
{
    ON_OBJECT_DECLARE(ON_BrepTrim);

  public:
    // One element of the brep's component list.
    bool Write(ON_BinaryArchive& archive) const override;
    bool Read(ON_BinaryArchive& archive) override;
    // Numbering as in 3DM files.
    enum TYPE {
        unknown = 0,
        boundary = 1,
        mated = 2,
        seam = 3,
        singular = 4,
        crvonsrf = 5,
        ptonsrf = 6,
        slit = 7
    };

    // Curve, loop and vertex indices set; an edge unless singular or a point
    // on the surface; domains increasing.
    bool IsValid(ON_TextLog* text_log = nullptr) const override;

    int m_trim_index = -1;
    int m_c2i = -1;
    int m_ei = -1;
    int m_vi[2] = {-1, -1};
    // The trim runs against its edge's direction.
    bool m_bRev3d = false;
    TYPE m_type = unknown;
    ON_Surface::ISO m_iso = ON_Surface::not_iso;
    int m_li = -1;
    double m_tolerance[2] = {ON_UNSET_VALUE, ON_UNSET_VALUE};
    ON_BoundingBox m_pbox;
    double m_legacy_2d_tol = ON_UNSET_VALUE;
    double m_legacy_3d_tol = ON_UNSET_VALUE;
    ON_Interval m_real_curve_domain;
    ON_Interval m_this_domain;
    bool m_bReversed = false;
};
