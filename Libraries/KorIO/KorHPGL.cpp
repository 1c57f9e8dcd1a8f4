/*
 * One error text for the whole class; assignment copies nothing.
 */
#include "KorHPGL.h"

KorHPGL::~KorHPGL() = default;
KorHPGL& KorHPGL::operator=(const KorHPGL&)
{
    return *this;
}

CString KorHPGL::GetError()
{
    return m_error;
}
void KorHPGL::SetError(const CString& text)
{
    m_error = text;
}
