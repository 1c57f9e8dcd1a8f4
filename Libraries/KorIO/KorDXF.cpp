/*
 * Keeps one error text for the whole class; assignment copies nothing.
 */
#include "KorDXF.h"

KorDXF::KorDXF() = default;
KorDXF::~KorDXF() = default;
KorDXF& KorDXF::operator=(const KorDXF&)
{
    return *this;
}

CString KorDXF::GetError()
{
    return m_error;
}
void KorDXF::SetError(const CString& text)
{
    m_error = text;
}
