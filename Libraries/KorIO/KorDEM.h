// ESRI ASCII grid (DEM) files read into point matrices.
#pragma once

#include "KorIOExport.h"
#include "mfc.h"

class KORIO_API KorDEM
{
  public:
    KorDEM();
    ~KorDEM();
    KorDEM& operator=(const KorDEM&);

    static CString GetError();
    static void SetError(const CString& text);

  protected:
    static CString m_error;
};
