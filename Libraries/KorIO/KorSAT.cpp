/*
 * Keeps one error text for the whole class; assignment copies nothing.
 */
#include "KorSAT.h"

KorSAT::KorSAT() = default;
KorSAT::~KorSAT() = default;
KorSAT& KorSAT::operator=(const KorSAT&)
{
    return *this;
}

CString KorSAT::GetError()
{
    return m_error;
}
void KorSAT::SetError(const CString& text)
{
    m_error = text;
}
