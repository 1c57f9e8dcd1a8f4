#pragma once

#include "ON_Object.h"
#include "ON_UUID.h"
#include "ON_wString.h"

// A named group of objects; objects list their groups' indices.
class ON_Group : public ON_Object
{
    ON_OBJECT_DECLARE(ON_Group);

  public:
    // A group needs a name.
    bool IsValid(ON_TextLog* text_log = nullptr) const override;
    bool Write(ON_BinaryArchive& archive) const override;
    bool Read(ON_BinaryArchive& archive) override;

    const wchar_t* GroupName() const { return m_group_name; }

    int m_group_index = -1;
    ON_wString m_group_name;
    ON_UUID m_group_id = ON_nil_uuid;
};
