/*
 * Implements a runtime class descriptor linked to its parent; isDerivedFrom walks the parent chain
 * starting at itself, so a class counts as derived from itself.
 */
#include "AcRxClass.h"

AcRxClass::AcRxClass(const ACHAR* name, const AcRxClass* parent, const ACHAR* dxfName)
    : m_name(name), m_parent(parent), m_dxfName(dxfName)
{
}

bool AcRxClass::isDerivedFrom(const AcRxClass* other) const
{
    for (const AcRxClass* c = this; c; c = c->m_parent)
        if (c == other)
            return true;
    return false;
}
