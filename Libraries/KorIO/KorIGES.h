// IGES files converted into 3DM files. Unlike most format classes it is used as an object, one import at a
// time.
#pragma once

#include "KorIOExport.h"
#include "mfc.h"

class KORIO_API KorIGES
{
  public:
    ~KorIGES();

    static CString GetError();
    static void SetError(const CString& text);

  protected:
    static CString m_error;
};
