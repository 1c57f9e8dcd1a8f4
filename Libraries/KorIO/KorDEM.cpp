#include "KorDEM.h"

KorDEM::KorDEM() = default;
KorDEM::~KorDEM() = default;
KorDEM& KorDEM::operator=(const KorDEM&)
{
    return *this;
}

CString KorDEM::GetError()
{
    return m_error;
}
void KorDEM::SetError(const CString& text)
{
    m_error = text;
}
