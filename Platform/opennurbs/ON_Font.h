#pragma once

#include "ON_Object.h"
#include "ON_UUID.h"
#include "ON_wString.h"

// A font of a model's font table, used by text and dimensions.
class ON_Font : public ON_Object
{
    ON_OBJECT_DECLARE(ON_Font);

  public:
    // Weights as in files.
    enum { normal_weight = 400, bold_weight = 700 };

    // A face name and a line feed ratio above 0.
    bool IsValid(ON_TextLog* text_log = nullptr) const override;
    bool Write(ON_BinaryArchive& archive) const override;
    bool Read(ON_BinaryArchive& archive) override;


    int m_font_index = -1;
    ON_UUID m_font_id = ON_nil_uuid;
    ON_wString m_font_name;
    // Windows face name (at most 32 characters in files).
    ON_wString m_facename{L"Arial"};
    int m_font_weight = normal_weight;
    bool m_font_italic = false;
    bool m_font_underlined = false;
    double m_linefeed_ratio = 1.6;
};
