#pragma once

#include "CString.h"

class CWnd;

// A progress display shown through the program's front end (a bar with a
// percentage on a terminal, nothing when no one is watching). Nothing is
// shown before StartProgress; the destructor closes a display still shown.
class KorProgress
{
  public:
    KorProgress(const CString& title, const CString& text, double minimum, double maximum,
                CWnd* parent = nullptr);
    ~KorProgress();
    KorProgress(const KorProgress&) = delete;
    KorProgress& operator=(const KorProgress&) = delete;

    // The value at which the bar is full.
    void SetMax(double maximum);
    // Shows the display at the minimum.
    void StartProgress();
    // Advances the bar by step; the display follows in steps of at most a
    // thousandth of the range, so millions of small steps stay cheap.
    void StepIt(double step);
    // Closes the display.
    void EndProgress();

  private:
    void Show();

    CString m_title;
    CString m_text;
    double m_minimum;
    double m_maximum;
    double m_position;
    int m_shownPerMille = -1; // what the display shows, -1 before the first update
    bool m_shown = false;
};
