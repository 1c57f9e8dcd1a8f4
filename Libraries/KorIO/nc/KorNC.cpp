#include "KorNC.h"

#include <algorithm>
#include <cmath>

#include "FilePointer.h"
#include "InputFile.h"
#include "KorGeoUtils.h"
#include "KorVector.h"
#include "mfc.h"

namespace {

// A line is read in pieces of at most this many characters.
constexpr int kLineBuffer = 255;
// The number of a word is read from at most this many characters after its letter.
constexpr int kWordWidth = 20;

// Letters other than the ASCII ones have no meaning in a program, so the test does not depend on
// the locale.
bool IsLetter(wchar_t c)
{
    return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z');
}

// The value of the number after a letter. G-code numbers hold no letters, so the text ends at the
// next letter: "X10E5" is X 10 and E 5, not X 10e5.
double WordValue(const wchar_t* line, int letterPos)
{
    wchar_t text[KorGeoUtils::SubStringCapacity];
    // Counted from the letter: the helper walks from the start of its text, which would make long
    // lines quadratic.
    KorGeoUtils::SubString(line + letterPos, 1, kWordWidth, text);
    for (wchar_t* c = text; *c; ++c) {
        if (IsLetter(*c)) {
            *c = L'\0';
            break;
        }
    }
    return KorGeoUtils::StringToDouble(text);
}

// A helix's height strays from its turn by at most this part of its rise.
constexpr double kHelixTolerance = 1e-6;

// The helix that turns from the plane's x axis through the sweep about the plane's origin at the
// radius, rising by rise along world z. Its plan is exact: rational quadratic arcs of at most a
// quarter turn each. Their height is the mean of their ends' at the middle control point, which
// strays from a straight rise by about 0.0086 sweep^2 rise / pieces^3; enough pieces keep that
// within the tolerance.
ON_NurbsCurve* Helix(const ON_Plane& plane, double radius, double sweep, double rise)
{
    const int quarters = static_cast<int>(std::ceil(sweep / (0.5 * ON_PI)));
    const int pieces =
        std::max(quarters, static_cast<int>(std::ceil(std::cbrt(0.0086 * sweep * sweep / kHelixTolerance))));
    const double delta = sweep / pieces;
    const double weight = std::cos(0.5 * delta);
    auto* helix = new ON_NurbsCurve(3, true, 3, 2 * pieces + 1);
    for (int k = 0; k <= pieces; ++k) {
        const double angle = k * delta;
        ON_3dPoint p = plane.PointAt(radius * std::cos(angle), radius * std::sin(angle));
        p.z += rise * k / pieces;
        helix->SetCV(2 * k, p);
        if (k == pieces)
            break;
        const double middle = angle + 0.5 * delta;
        const double reach = radius / weight;
        ON_3dPoint m = plane.PointAt(reach * std::cos(middle), reach * std::sin(middle));
        m.z += rise * (k + 0.5) / pieces;
        helix->SetCV(2 * k + 1, ON_4dPoint(m.x * weight, m.y * weight, m.z * weight, weight));
    }
    for (int i = 0; i < 2 * pieces + 2; ++i)
        helix->SetKnot(i, (i / 2) * delta);
    return helix;
}

} // namespace

KorNC::KorNC() = default;
KorNC::~KorNC() = default;

int KorNC::Read(const CString& path, ON_CurveArray& curves)
{
    FilePointer file(InputFile::Open(path, L"rt"));
    if (!file) {
        m_error = L"Unable to read NC file";
        return 0;
    }
    wchar_t line[kLineBuffer];
    if (!fgetws(line, kLineBuffer, file)) {
        // A folder or an I/O error is not an empty file.
        m_error = ferror(file) ? L"Unable to read NC file" : L"NC file appears to be empty";
        return 0;
    }
    KorNC program;
    while (fgetws(line, kLineBuffer, file)) {
        const size_t length = wcslen(line);
        if (length > 0 && line[length - 1] == L'\n')
            line[length - 1] = L'\0';
        program.ProcessLine(line, curves);
    }
    // A read that failed part way is not a whole program.
    if (ferror(file)) {
        m_error = L"Unable to read NC file";
        return 0;
    }
    return 1;
}

int KorNC::ProcessLine(const wchar_t* line, ON_CurveArray& curves)
{
    for (int p = 0; line[p] != L'\0' && line[p] != L'(' && line[p] != L';'; ++p) {
        if (IsLetter(line[p]))
            ProcessCommand(line[p], WordValue(line, p));
    }
    return ExecuteCommand(curves);
}

void KorNC::ProcessCommand(wchar_t letter, double value)
{
    const auto setCoordinate = [this](double ON_3dPoint::*axis, double v) {
        m_target.*axis = v;
        m_coordsGiven = 1;
        if (!m_motion && !m_rapid) {
            m_current.*axis = v;
            // The centre follows the position until the line gives its own offsets.
            if (!m_centerGiven)
                m_center.*axis = v;
        }
    };
    // Word letters are case-insensitive: "g1 x10" is "G1 X10".
    switch (letter >= L'a' && letter <= L'z' ? letter - L'a' + L'A' : letter) {
    case L'G': {
        m_coordsGiven = 0;
        // Compared as a double: a huge number must not be converted to int.
        const double code = std::trunc(value);
        if (code == 0.0) {
            m_rapid = 1;
            m_motion = m_linear = m_arc = 0;
        } else if (code == 1.0) {
            m_rapid = 0;
            m_motion = m_linear = 1;
            m_arc = 0;
        } else if (code == 2.0 || code == 3.0) {
            m_rapid = m_linear = 0;
            m_motion = m_arc = 1;
            m_clockwise = code == 2.0 ? 1 : 0;
        }
        break;
    }
    case L'X':
        setCoordinate(&ON_3dPoint::x, value);
        break;
    case L'Y':
        setCoordinate(&ON_3dPoint::y, value);
        break;
    case L'Z':
        setCoordinate(&ON_3dPoint::z, value);
        break;
    case L'I':
        m_center.x = m_current.x + value;
        m_center.z = m_current.z;
        m_centerGiven = 1;
        break;
    case L'J':
        m_center.y = m_current.y + value;
        m_center.z = m_current.z;
        m_centerGiven = 1;
        break;
    case L'R':
        m_centerGiven = 0;
        break;
    default:
        break;
    }
}

int KorNC::ExecuteCommand(ON_CurveArray& curves)
{
    // Rapid mode lasts until a cutting mode: a line of other words (G90, G21, M3) does not end it.
    m_rapid = !m_motion && (m_coordsGiven || m_rapid) ? 1 : 0;
    if (m_rapid) {
        if (m_drawRapid)
            AddLine(m_current, m_target, curves);
    } else if (m_linear) {
        if (m_coordsGiven)
            AddLine(m_current, m_target, curves);
    } else if (m_arc && m_centerGiven) {
        if (m_target == m_current)
            AddCircle(m_center, m_center.DistanceTo(m_current), curves);
        else
            AddArc(m_center, m_current, m_target, m_clockwise, curves);
    }
    m_current = m_target;
    // A centre belongs to its line: a later line in circular mode without I or J (an M word alone, a
    // comment) must not draw a circle about an old centre, and an offset the next arc leaves out is 0.
    m_centerGiven = 0;
    m_center = m_current;
    return 1;
}

void KorNC::AddLine(const ON_3dPoint& start, const ON_3dPoint& end, ON_CurveArray& curves)
{
    const ON_Line line(start, end);
    // Also refuses ends that are not finite numbers.
    if (line.IsValid())
        curves.Append(new ON_LineCurve(line));
}

void KorNC::AddCircle(const ON_3dPoint& center, double radius, ON_CurveArray& curves)
{
    const ON_Circle circle(center, radius);
    if (circle.IsValid())
        curves.Append(new ON_ArcCurve(circle));
}

void KorNC::AddArc(const ON_3dPoint& center, const ON_3dPoint& start, const ON_3dPoint& end, int clockwise,
                   ON_CurveArray& curves)
{
    const ON_3dVector normal(0.0, 0.0, clockwise == 1 ? -1.0 : 1.0);
    const ON_3dVector xAxis = start - center;
    const ON_3dVector yAxis = ON_CrossProduct(normal, xAxis);
    double sweep = KorVector::Angle(xAxis, end - center, normal, 0);
    const ON_Arc arc(ON_Plane(center, xAxis, yAxis), center.DistanceTo(start), sweep);
    if (end.z == start.z) {
        if (arc.IsValid())
            curves.Append(new ON_ArcCurve(arc));
        return;
    }
    // A move that also changes Z is a helix over the arc, so that the path reaches the move's end
    // height; one that comes back over its start in plan makes a whole turn.
    if (end.x == start.x && end.y == start.y)
        sweep = 2.0 * ON_PI;
    const ON_Arc turn(arc.plane, arc.radius, sweep);
    if (turn.IsValid() && std::isfinite(end.z))
        curves.Append(Helix(turn.plane, turn.radius, sweep, end.z - start.z));
}
