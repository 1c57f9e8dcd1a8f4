// Point text files read in several column layouts, and written.
#pragma once

#include "KorIOExport.h"
#include "mfc.h"

class KORIO_API KorTXT
{
  public:
    KorTXT();
    ~KorTXT();
    KorTXT& operator=(const KorTXT&);

    static CString GetError();
    static void SetError(const CString& text);

  protected:
    static CString m_error;
};
