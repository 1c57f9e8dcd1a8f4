// HP-GL plot files: a writer whose open plot is class-wide state, and a reader into lines and circles.
#pragma once

#include <cstdio>
#include <memory>

#include "KorIOExport.h"
#include "KorErrorText.h"
#include "CStringArray.h"
#include "WinBaseTypes.h"
#include "opennurbs.h"

class OutputFile;

class KORIO_API KorHPGL : public KorErrorText<KorHPGL>
{
  public:
    // Plotter 0 and 40 plotter units per drawing unit.
    KorHPGL();
    ~KorHPGL();
    KorHPGL& operator=(const KorHPGL&);

    // The plotter whose preamble and page end the plot gets (0 to 9).
    static void SetPlotter(int index);
    // Mode 0: 40 plotter units per drawing unit (millimetres); 1: 1016 (inches); else the scale given.
    static void SetUnits(int mode, double scale);

    // Opens the plot file (closing a plot still open) and writes the preamble. 1: opened; 0: failed.
    static int BeginWrite(const CString& path);
    // A segment in drawing units; segments that continue one another make one pen-down stroke.
    static void DrawLine(double x1, double y1, double x2, double y2);
    static void SelectPen(int pen);
    // Writes the page end and closes the plot. Drawing, pen selection and EndWrite without an open plot
    // do nothing but set the error text; a failed write leaves "Unable to write to target file".
    static void EndWrite();

    // Plotter units of a drawing value, truncated toward zero (within the 32-bit range).
    static long Coordinate(double value);
    // 1 when the two points lie at most tolerance apart.
    static int IsEqual(double x1, double y1, double x2, double y2, double tolerance);

    // Appends the lines and circles the plot draws, in plotter units. warn nonzero: a file that does
    // not start like a plot from the supported plotters' drivers gets a warning box. 1: read; 0: failed.
    static int Read(const CString& path, int warn, ON_ClassArray<ON_Line>& lines,
                    ON_ClassArray<ON_Circle>& circles);
    // The start test of Read on an open file.
    static void CheckFile(FILE* file, int warn);
    // Copies the drawing instructions of the plot file into the command file, one a line. Closes the
    // plot file.
    static int CreateCommands(FILE* plotFile, const CString& commandPath);
    // Interprets the command file.
    static int CreateObjects(const CString& commandPath, ON_ClassArray<ON_Line>& lines,
                             ON_ClassArray<ON_Circle>& circles);
    // The numbers after the two command letters of a command line; values must hold MaxPoints numbers,
    // and further numbers are left out.
    static void GetPoints(wchar_t* line, double* values, int& count);
    static constexpr int MaxPoints = 1000;

  protected:
    // The plot being written.
    static std::unique_ptr<OutputFile> m_file;
    static int m_plotter;
    static double m_scale;
    static int m_penDown;
    static double m_lastX;
    static double m_lastY;
};

template <> CString KorErrorText<KorHPGL>::m_error;
