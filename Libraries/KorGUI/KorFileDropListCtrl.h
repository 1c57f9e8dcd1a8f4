#pragma once

#include "CString.h"
#include "CWnd.h"
#include "WinTypes.h"

// A list control that takes files and folders dropped on it. The drop mode
// says what it accepts.
class KorFileDropListCtrl : public CWnd
{
  public:
    struct DROPLISTMODE
    {
        int iMask;          // which kinds of dropped items are accepted
        CString csFileExt;  // extensions of accepted files, e.g. L".stl;.obj"
        UINT_PTR pCallback; // the owner's handler of each dropped item, or 0
    };

    DROPLISTMODE GetDropMode() const { return m_dropMode; }
    void SetDropMode(const DROPLISTMODE& mode) { m_dropMode = mode; }

  private:
    DROPLISTMODE m_dropMode{};
};
