// G-code programs read into lines, arcs and circles. An object holds the modal state of one program while it
// is read.
#pragma once

#include "KorIOExport.h"
#include "mfc.h"

class KORIO_API KorNC
{
  public:
    ~KorNC();

    static CString GetError();
    static void SetError(const CString& text);

  protected:
    static CString m_error;
};
