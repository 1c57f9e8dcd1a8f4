// Point text files: one point per line, its columns apart by delimiter
// characters of the caller's choice, in one of eight column layouts; read
// directly or through the "Point File" dialog, and written as x, y, z lines.
#pragma once

#include "Kor3dPoint.h"
#include "KorIOExport.h"
#include "KorErrorText.h"
#include "CStringArray.h"
#include "WinBaseTypes.h"
#include "opennurbs.h"

class KORIO_API KorTXT : public KorErrorText<KorTXT>
{
  public:
    KorTXT();
    ~KorTXT();
    KorTXT& operator=(const KorTXT&);

    // Column layouts (format), as the dialog lists them:
    // 0 X, Y, Z                  4 Northing, Easting, Elevation
    // 1 Number, X, Y, Z          5 Number, Northing, Easting, Elevation
    // 2 X, Y, Z, Description     6 Northing, Easting, Elevation, Description
    // 3 Number, X, Y, Z, Desc.   7 Number, Northing, Easting, Elevation, Desc.
    // Every character of delimiters separates columns; runs of them count as
    // one. The array is emptied, then filled. 1: the file was read; 0: it
    // cannot be opened or read.
    static int Read(const CString& path, int format, const CString& delimiters,
                    ON_ClassArray<Kor3dPoint>* points);
    // The "Point File" dialog on path (empty: the user picks the file). 1 on
    // OK with the points of its last preview and the file chosen in path;
    // 0 on Cancel. parent may be null (no owner).
    static int Read(ON_ClassArray<Kor3dPoint>& points, CString& path, HWND* parent);
    static int Read(ON_ClassArray<Kor3dPoint>& points, HWND* parent);
    // As the dialog form, appending the points alone to the caller's array.
    static int Read(ON_3dPointArray& points, CString& path, HWND* parent);

    // One "x<separator>y<separator>z" line per point, six decimals.
    // 1: written; 0: the file cannot be created or written.
    static int Write(const ON_3dPointArray& points, const CString& path, const wchar_t* separator);

    // In place, over the line's length when the call begins: CR and LF end
    // the line; the first form blanks tab, '"', ',' and ';', the second
    // blanks every other character found in characters.
    static void CleanLine(wchar_t* line);
    static void CleanLine(wchar_t* line, const CString& characters);
    // CR and LF end the line.
    static void RemoveNewLine(wchar_t* line);
};

template <> CString KorErrorText<KorTXT>::m_error;
