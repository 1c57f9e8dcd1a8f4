// The path to a subentity of an entity. The plug-in uses only the null path,
// which stands for the whole entity.
#pragma once

#include "AcDbTypes.h"

class AcDbFullSubentPath
{
  public:
    AcDbFullSubentPath() = default;
    explicit AcDbFullSubentPath(AcDb::SubentType type) : m_type(type) {}
    bool isNull() const { return m_type == AcDb::kNullSubentType; }

  private:
    AcDb::SubentType m_type = AcDb::kNullSubentType;
};

extern const AcDbFullSubentPath kNullSubent;
