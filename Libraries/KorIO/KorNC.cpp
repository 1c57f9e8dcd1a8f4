/*
 * Holds one class-wide error text, set and read through static accessors.
 */
#include "KorNC.h"

KorNC::~KorNC() = default;

CString KorNC::GetError()
{
    return m_error;
}
void KorNC::SetError(const CString& text)
{
    m_error = text;
}
