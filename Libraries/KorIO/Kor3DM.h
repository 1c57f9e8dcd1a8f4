// 3DM files through openNURBS: one class-wide read process and one write process.
#pragma once

#include "KorIOExport.h"
#include "mfc.h"

class KORIO_API Kor3DM
{
  public:
    Kor3DM();
    ~Kor3DM();
    Kor3DM& operator=(const Kor3DM&);

    static CString GetError();
    static void SetError(const CString& text);

  protected:
    static int m_readActive;
    static int m_writeActive;
    static CString m_error;
};
