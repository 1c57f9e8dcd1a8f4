/*
 * One error text for the whole class; assignment copies nothing.
 */
#include "KorRP.h"

KorRP::KorRP() = default;
KorRP::~KorRP() = default;
KorRP& KorRP::operator=(const KorRP&)
{
    return *this;
}

CString KorRP::GetError()
{
    return m_error;
}
void KorRP::SetError(const CString& text)
{
    m_error = text;
}
