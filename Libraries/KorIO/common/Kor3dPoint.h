// One point of a point text file: its coordinates, and the texts of its
// number and description columns.
#pragma once

#include "KorIOExport.h"
#include "CStringArray.h"
#include "WinBaseTypes.h"
#include "opennurbs.h"

class KORIO_API Kor3dPoint
{
  public:
    // Both texts empty; the coordinates are left unset, as ON_3dPoint leaves them.
    Kor3dPoint();
    Kor3dPoint(const ON_3dPoint& point, const CString& number, const CString& description);
    Kor3dPoint(const Kor3dPoint& other);
    ~Kor3dPoint();
    void operator=(const Kor3dPoint& other);

    void Set(const ON_3dPoint& point, const CString& number, const CString& description);

    ON_3dPoint m_point;
    CString m_number;      // empty when the layout has no number column
    CString m_description; // empty when the layout or the line has none
};
