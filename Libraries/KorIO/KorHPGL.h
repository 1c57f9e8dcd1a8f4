// HP-GL plot files: a writer whose open plot is class-wide state, and a reader into lines and circles.
#pragma once

#include <cstdio>

#include "KorIOExport.h"
#include "mfc.h"

class KORIO_API KorHPGL
{
  public:
    ~KorHPGL();
    KorHPGL& operator=(const KorHPGL&);

    static CString GetError();
    static void SetError(const CString& text);

  protected:
    // The plot being written.
    static FILE* m_file;
    static int m_plotter;
    static double m_scale;
    static int m_penDown;
    static double m_lastX;
    static double m_lastY;
    static CString m_error;
};
