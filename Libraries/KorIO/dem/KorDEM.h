// ESRI ASCII grid (DEM) files read into point matrices.
#pragma once

#include <cstdio>

#include "KorIOExport.h"
#include "KorErrorText.h"
#include "CStringArray.h"
#include "WinBaseTypes.h"
#include "opennurbs.h"

class KORIO_API KorDEM : public KorErrorText<KorDEM>
{
  public:
    KorDEM();
    ~KorDEM();
    KorDEM& operator=(const KorDEM&);

    // Replaces points with one point per cell, column by column from the
    // west, each column from the south: the point of column i and row j
    // (from the south) stands at index i * rows + j, with the cell's value
    // as z (NaN for a "nan" cell, which has no data). 1 read; 0 failed (a
    // header keyword unknown or missing, a value count other than columns x
    // rows), and points stay as they were.
    static int DEMToPointMatrix(CString path, int& rows, int& columns, ON_3dPointArray& points);

  protected:
    // Reads the next token into token: 1 when a separator ended it, 0 when
    // the end of the file did (the token may still hold characters).
    static int GetValue(FILE* file, CString& token);
    // The next token, empty at the end of the file.
    static CString GetValue(FILE* file);
};

template <> CString KorErrorText<KorDEM>::m_error;
