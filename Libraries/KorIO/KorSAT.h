// ACIS SAT files written from meshes.
#pragma once

#include "KorIOExport.h"
#include "mfc.h"

class KORIO_API KorSAT
{
  public:
    KorSAT();
    ~KorSAT();
    KorSAT& operator=(const KorSAT&);

    static CString GetError();
    static void SetError(const CString& text);

  protected:
    static CString m_error;
};
