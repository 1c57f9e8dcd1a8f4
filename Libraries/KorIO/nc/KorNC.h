// G-code programs read into lines, arcs, helices and circles. An object holds the modal state of one program
// while it is read.
#pragma once

#include "KorIOExport.h"
#include "KorErrorText.h"
#include "CStringArray.h"
#include "WinBaseTypes.h"
#include "opennurbs.h"

class KORIO_API KorNC : public KorErrorText<KorNC>
{
  public:
    // Rapid moves drawn, every other mark clear, all points at the origin.
    KorNC();
    ~KorNC();

    // Appends the moves of the program at path to curves (never cleared); the first line is not
    // interpreted. 1: read; 0: the file cannot be opened or read, or has no first line.
    static int Read(const CString& path, ON_CurveArray& curves);

    // Interprets one line: its words up to a comment, then the move they describe. Returns 1.
    int ProcessLine(const wchar_t* line, ON_CurveArray& curves);
    // Takes one word into the modal state (G, X, Y, Z, I, J and R count, in either case).
    void ProcessCommand(wchar_t letter, double value);
    // Makes the curve of the move the line described and moves the tool to its end. Returns 1.
    int ExecuteCommand(ON_CurveArray& curves);

    // Each appends its curve unless it is degenerate (no length, no radius, no sweep).
    void AddLine(const ON_3dPoint& start, const ON_3dPoint& end, ON_CurveArray& curves);
    void AddCircle(const ON_3dPoint& center, double radius, ON_CurveArray& curves);
    // An arc from start that turns counterclockwise about +Z (-Z when clockwise is 1) to the
    // direction of end, with the radius of start. When end lies higher or lower than start, a helix
    // over that turn that rises to end's height (a whole turn when end lies over start).
    void AddArc(const ON_3dPoint& center, const ON_3dPoint& start, const ON_3dPoint& end, int clockwise,
                ON_CurveArray& curves);

  protected:
    int m_rapid = 0;
    int m_drawRapid = 1;
    int m_motion = 0; // G1, G2 or G3
    int m_linear = 0;
    int m_arc = 0;
    int m_clockwise = 0;
    int m_centerGiven = 0;
    int m_coordsGiven = 0;
    ON_3dPoint m_target{0.0, 0.0, 0.0};
    ON_3dPoint m_current{0.0, 0.0, 0.0};
    ON_3dPoint m_center{0.0, 0.0, 0.0};
};

template <> CString KorErrorText<KorNC>::m_error;
