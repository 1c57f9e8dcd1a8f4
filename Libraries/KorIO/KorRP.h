// RP files read and written through the RP toolkit by way of a temporary STL file.
#pragma once

#include "KorIOExport.h"
#include "mfc.h"

class KORIO_API KorRP
{
  public:
    KorRP();
    ~KorRP();
    KorRP& operator=(const KorRP&);

    static CString GetError();
    static void SetError(const CString& text);

  protected:
    static CString m_error;
};
