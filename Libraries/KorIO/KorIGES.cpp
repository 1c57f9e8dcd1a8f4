/*
 * Holds one class-wide error text, set and read through static accessors.
 */
#include "KorIGES.h"

KorIGES::~KorIGES() = default;

CString KorIGES::GetError()
{
    return m_error;
}
void KorIGES::SetError(const CString& text)
{
    m_error = text;
}
