// Run-time class descriptor: the exact class name, the parent class and the
// DXF name that selection filters compare with.
#pragma once

#include "AdeskTypes.h"

class AcRxClass
{
  public:
    AcRxClass(const ACHAR* name, const AcRxClass* parent, const ACHAR* dxfName);
    AcRxClass(const AcRxClass&) = delete;
    AcRxClass& operator=(const AcRxClass&) = delete;

    const ACHAR* name() const { return m_name; }
    const ACHAR* dxfName() const { return m_dxfName; }
    const AcRxClass* myParent() const { return m_parent; }
    bool isDerivedFrom(const AcRxClass* other) const
    {
        for (const AcRxClass* c = this; c; c = c->m_parent)
            if (c == other)
                return true;
        return false;
    }

  private:
    const ACHAR* m_name;
    const AcRxClass* m_parent;
    const ACHAR* m_dxfName;
};
