/*
 * Holds a named dimension style's lengths, format choices, prefixes and alternate-unit settings as
 * public fields, of which only the version 1.0 subset is saved and loaded.
 */
#pragma once

#include "ON_Object.h"
#include "ON_UUID.h"
#include "ON_wString.h"

// A dimension style of a model: sizes and formats used by dimensions and leaders.
class ON_DimStyle : public ON_Object
{
    ON_OBJECT_DECLARE(ON_DimStyle);

  public:
    // A dimension style needs a name.
    bool IsValid(ON_TextLog* text_log = nullptr) const override;
    bool Write(ON_BinaryArchive& archive) const override;
    bool Read(ON_BinaryArchive& archive) override;

    const wchar_t* Name() const { return m_dimstyle_name; }
    // A null name becomes empty, which IsValid then rejects.
    void SetName(const wchar_t* name) { m_dimstyle_name = name ? name : L""; }
    int Index() const { return m_dimstyle_index; }
    void SetIndex(int index) { m_dimstyle_index = index; }

    int m_dimstyle_index = -1;
    // The fields that are not in the version 1.0 record are neither written nor changed by Read.
    // These are m_dimstyle_id, the two leader fields, m_lengthfactor and every field from m_prefix
    // on.
    ON_UUID m_dimstyle_id = ON_nil_uuid;
    ON_wString m_dimstyle_name;
    // These travel as the sizes array, in this order: extextension, extoffset, arrowsize,
    // centermark, textgap.
    double m_extextension = 0.125;
    double m_extoffset = 0.0625;
    double m_arrowsize = 0.125;
    double m_leaderarrowsize = 0.125;
    double m_centermark = 0.25;
    double m_textgap = 0.0625;
    double m_textheight = 0.125;
    // textalign, arrowtype, angularunits, lengthformat, angleformat, lengthresolution,
    // angleresolution and fontindex form the formats array, in that order.
    int m_textalign = 0;
    int m_arrowtype = 0;
    int m_leaderarrowtype = 0;
    int m_angularunits = 0;
    int m_lengthformat = 0;
    int m_angleformat = 0;
    int m_lengthresolution = 2;
    int m_angleresolution = 2;
    int m_fontindex = -1;
    double m_lengthfactor = 1.0;
    ON_wString m_prefix;
    ON_wString m_suffix;
    bool m_bAlternate = false;
    double m_alternate_lengthfactor = 25.4;
    int m_alternate_lengthformat = 0;
    int m_alternate_lengthresolution = 2;
    int m_alternate_angleformat = 0;
    int m_alternate_angleresolution = 2;
    ON_wString m_alternate_prefix{L" ["};
    ON_wString m_alternate_suffix{L"]"};
    double m_dimextension = 0.0;
};
