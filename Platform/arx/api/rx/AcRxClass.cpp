/*
 * Stores the three pointers as given; the texts are not copied, so they must outlive the
 * descriptor.
 */
#include "AcRxClass.h"

AcRxClass::AcRxClass(const ACHAR* name, const AcRxClass* parent, const ACHAR* dxfName)
    : m_name(name), m_parent(parent), m_dxfName(dxfName)
{
}
