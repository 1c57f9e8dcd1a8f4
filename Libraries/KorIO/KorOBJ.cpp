/*
 * Keeps one error text for the whole class; assignment copies nothing.
 */
#include "KorOBJ.h"

KorOBJ::KorOBJ() = default;
KorOBJ::~KorOBJ() = default;
KorOBJ& KorOBJ::operator=(const KorOBJ&)
{
    return *this;
}

CString KorOBJ::GetError()
{
    return m_error;
}
void KorOBJ::SetError(const CString& text)
{
    m_error = text;
}
