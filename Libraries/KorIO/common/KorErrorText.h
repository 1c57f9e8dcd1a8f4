// The error text of a format class: set where one of its calls fails, read by the caller. Format is the class
// that derives from it, so that every format keeps a text of its own. Each text is defined in
// KorIOStatics.cpp, in the order the library builds its class-wide objects; the getter and setter are
// code of the library, built in KorErrorText.cpp for every format class.
#pragma once

#include "KorIOExport.h"
#include "CString.h"

template <class Format> class KORIO_API KorErrorText
{
  public:
    static CString GetError();
    static void SetError(const CString& text);

  protected:
    static CString m_error;
};
