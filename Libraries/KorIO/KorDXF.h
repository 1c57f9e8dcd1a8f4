// DXF files holding an ENTITIES section, written from openNURBS geometry.
#pragma once

#include "KorIOExport.h"
#include "mfc.h"

class KORIO_API KorDXF
{
  public:
    KorDXF();
    ~KorDXF();
    KorDXF& operator=(const KorDXF&);

    static CString GetError();
    static void SetError(const CString& text);

  protected:
    static CString m_error;
};
