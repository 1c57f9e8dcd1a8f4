/*
 * Reports a position within [minimum, maximum] to the front end as a fraction from 0 to 1 while
 * open between StartProgress and EndProgress; Show sends only changes of at least a thousandth.
 */
#include "KorProgress.h"

#include <algorithm>
#include <cmath>

#include "FrontEnd.h"

KorProgress::KorProgress(const CString& title, const CString& text, double minimum, double maximum,
                         CWnd* /*parent*/)
    : m_title(title), m_text(text), m_minimum(minimum), m_maximum(maximum), m_position(minimum)
{
}

KorProgress::~KorProgress()
{
    EndProgress();
}

void KorProgress::SetMax(double maximum)
{
    m_maximum = maximum;
    Show();
}

void KorProgress::StartProgress()
{
    if (m_shown)
        return;
    m_shown = true;
    m_position = m_minimum;
    // -1 equals no perMille, so the first Show always reports.
    m_shownPerMille = -1;
    FrontEnd::Current().ProgressBegin(m_title, m_text);
    Show();
}

void KorProgress::StepIt(double step)
{
    m_position += step;
    Show();
}

void KorProgress::EndProgress()
{
    if (!m_shown)
        return;
    m_shown = false;
    FrontEnd::Current().ProgressEnd();
}

void KorProgress::Show()
{
    if (!m_shown)
        return;
    const double range = m_maximum - m_minimum;
    // A zero or inverted range reads as full once the position reaches the maximum, else empty.
    double fraction = range > 0.0 ? (m_position - m_minimum) / range : (m_position >= m_maximum ? 1.0 : 0.0);
    fraction = std::isnan(fraction) ? 0.0 : std::clamp(fraction, 0.0, 1.0);
    // Range 0 to 200 at position 37: fraction 0.185, perMille 185.
    const int perMille = int(std::floor(fraction * 1000.0));
    if (perMille == m_shownPerMille)
        return;
    m_shownPerMille = perMille;
    FrontEnd::Current().ProgressUpdate(fraction);
}
