/*
 * Defines the getter and setter of each format's error text and compiles them for eleven format
 * classes, one explicit instantiation each, so that the exported code exists in this library.
 */
#include "KorErrorText.h"

#include "Kor3DM.h"
#include "KorDEM.h"
#include "KorDXF.h"
#include "KorHPGL.h"
#include "KorIGES.h"
#include "KorNC.h"
#include "KorOBJ.h"
#include "KorRP.h"
#include "KorSAT.h"
#include "KorSTL.h"
#include "KorTXT.h"

template <class Format> CString KorErrorText<Format>::GetError()
{
    return m_error;
}

template <class Format> void KorErrorText<Format>::SetError(const CString& text)
{
    m_error = text;
}

// A format class not listed here gets no compiled getter or setter, and its m_error also needs a
// definition in KorIOStatics.cpp.
template class KorErrorText<Kor3DM>;
template class KorErrorText<KorDEM>;
template class KorErrorText<KorDXF>;
template class KorErrorText<KorHPGL>;
template class KorErrorText<KorIGES>;
template class KorErrorText<KorNC>;
template class KorErrorText<KorOBJ>;
template class KorErrorText<KorRP>;
template class KorErrorText<KorSAT>;
template class KorErrorText<KorSTL>;
template class KorErrorText<KorTXT>;
