/*
 * Keeps one error text for the whole class; assignment copies nothing.
 */
#include "KorTXT.h"

KorTXT::KorTXT() = default;
KorTXT::~KorTXT() = default;
KorTXT& KorTXT::operator=(const KorTXT&)
{
    return *this;
}

CString KorTXT::GetError()
{
    return m_error;
}
void KorTXT::SetError(const CString& text)
{
    m_error = text;
}
