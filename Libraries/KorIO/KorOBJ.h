// Wavefront OBJ files read into meshes, and meshes written as OBJ with MTL materials.
#pragma once

#include "KorIOExport.h"
#include "mfc.h"

class KORIO_API KorOBJ
{
  public:
    KorOBJ();
    ~KorOBJ();
    KorOBJ& operator=(const KorOBJ&);

    static CString GetError();
    static void SetError(const CString& text);

  protected:
    static CString m_error;
};
