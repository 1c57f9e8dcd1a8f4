/*
 * Keeps one error text for the whole class; assignment copies nothing.
 */
#include "Kor3DM.h"

Kor3DM::Kor3DM() = default;
Kor3DM::~Kor3DM() = default;
Kor3DM& Kor3DM::operator=(const Kor3DM&)
{
    return *this;
}

CString Kor3DM::GetError()
{
    return m_error;
}
void Kor3DM::SetError(const CString& text)
{
    m_error = text;
}
