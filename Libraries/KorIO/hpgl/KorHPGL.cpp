#include "KorHPGL.h"
#include "mfc.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "FilePointer.h"
#include "InputFile.h"
#include "KorGeoUtils.h"
#include "OutputFile.h"
#include "TemporaryFile.h"
#include "TemporaryFiles.h"

namespace {

const wchar_t kWriteError[] = L"Unable to write to target file";
const wchar_t kReadError[] = L"Unable to read HPGL file";
const wchar_t kNoPlotError[] = L"No plot file is open";

const wchar_t kNotValidWarning[] =
    L"The PLT file does not appear to be a valid HPGL file.\n\nPlot files created by drivers for the "
    L"following "
    L"plotters are supported : \nHewlett-Packard 7475A\nHewlett-Packard 7550A\nHewlett-Packard 7580B\n"
    L"Hewlett-Packard 7585B\nHewlett-Packard 7586B\nHewlett-Packard Draftmaster 1 (7595A)\n"
    L"Hewlett-Packard Draftmaster 2 (7596A)\nHewlett-Packard Draftpro (7570A)\n"
    L"Hewlett-Packard Draftpro-DXL (7575A)\nHewlett-Packard Draftpro-EXL (7576A)\n\nAn attempt will be made "
    L"to "
    L"read the PLT file and extract any geometric data, if possible.";

// Segments whose ends lie this close (in drawing units) continue one another.
constexpr double kJoinTolerance = 1e-5;
// A number text is cut to this many characters.
constexpr int kMaxNumberText = 55;
// The command file is read in pieces of this many characters; a longer line is joined up again.
constexpr int kCommandPiece = 5000;

const char* Preamble(int plotter)
{
    switch (plotter) {
    case 0:
        return "VS15;VS15;VS15;VS15;VS15;VS15;SP1;PU;PA0,0;SP1;LT;\n";
    case 1:
    case 2:
    case 3:
    case 4:
    case 7:
        return "VS20,1VS20,2VS20,3VS20,4VS20,5VS20,6VS20,7VS20,8SP1;PU;PA0,0;SP1;LT;\n";
    case 5:
    case 6:
    case 8:
    case 9:
        return "VS40,1VS40,2VS40,3VS40,4VS40,5VS40,6VS40,7VS40,8SP1;PU;PA0,0;SP1;LT;\n";
    default:
        return "";
    }
}

const char* PageEnd(int plotter)
{
    if (plotter == 1)
        return "PU;PA0,0;SP;PG1;";
    if (plotter == 4)
        return "PU;PA0,0;SP;EC;PG1;EC1;";
    if (plotter >= 0 && plotter <= 9)
        return "PU;PA0,0;SP;";
    return "";
}

// The numbers of a command line after its two letters. A comma, a blank or a line end ends a number
// text. An empty text is a value at a comma (",,5" gives 0, 0, 5) and at a line end right after a
// comma, but not at a blank nor at a comma that only follows a blank after a number, so blanks after
// the letters or around a comma shift no pair. Text after the last separator is not a number.
template <class Store> void ScanNumbers(const wchar_t* line, Store store)
{
    if (!line[0] || !line[1] || !line[2])
        return;
    wchar_t text[kMaxNumberText + 1];
    int length = 0;
    bool afterComma = false;
    bool blankEnded = false;
    for (const wchar_t* c = line + 2; *c; ++c) {
        if (*c != L',' && *c != L' ' && *c != L'\n') {
            if (length < kMaxNumberText)
                text[length++] = *c;
            continue;
        }
        const bool value = length > 0 || (*c == L',' && !blankEnded) || (*c == L'\n' && afterComma);
        if (value) {
            text[length] = L'\0';
            store(KorGeoUtils::StringToDouble(text));
        }
        if (*c == L' ') {
            blankEnded = blankEnded || length > 0;
        } else {
            blankEnded = false;
            afterComma = *c == L',';
        }
        length = 0;
    }
}

// The end of a label: the terminator that "DT" set, ETX unless it was changed.
constexpr int kDefaultLabelTerminator = 3;

// Passes over the text of a label ("LB" already read) up to and including its terminator, so that
// its letters are not taken for instructions.
void SkipLabel(FILE* plot, int terminator)
{
    int c;
    while ((c = getc_unlocked(plot)) != EOF && c != terminator) {
    }
}

// The label terminator that "DT" (already read) sets: its first character, or ETX for "DT;".
int ReadLabelTerminator(FILE* plot)
{
    const int c = getc_unlocked(plot);
    if (c == EOF || c == ';')
        return kDefaultLabelTerminator;
    return c;
}

bool IsMnemonicLetter(int c)
{
    return c >= 'A' && c <= 'Z';
}

// Passes over parameters that are no numbers (the encoded data of "PE"), up to and including ';'.
void SkipToTerminator(FILE* plot)
{
    int c;
    while ((c = getc_unlocked(plot)) != EOF && c != ';') {
    }
}

// One line of the command file, whole, with its line end; false at the end of the file.
bool ReadCommandLine(FILE* file, std::wstring& line)
{
    line.clear();
    wchar_t piece[kCommandPiece];
    while (fgetws(piece, kCommandPiece, file)) {
        line += piece;
        if (!line.empty() && line.back() == L'\n')
            return true;
    }
    return !line.empty();
}

} // namespace

KorHPGL::KorHPGL()
{
    m_plotter = 0;
    m_scale = 40.0;
}
KorHPGL::~KorHPGL() = default;
KorHPGL& KorHPGL::operator=(const KorHPGL&)
{
    return *this;
}

void KorHPGL::SetPlotter(int index)
{
    m_plotter = index;
}

void KorHPGL::SetUnits(int mode, double scale)
{
    m_scale = mode == 0 ? 40.0 : mode == 1 ? 1016.0 : scale;
}

int KorHPGL::BeginWrite(const CString& path)
{
    // A plot still open is finished first, so that it is not lost unwritten.
    if (m_file)
        EndWrite();
    // The plot replaces an older file only once EndWrite has written it whole.
    auto plot = std::make_unique<OutputFile>(path);
    if (!*plot) {
        m_error = kWriteError;
        return 0;
    }
    m_file = std::move(plot);
    fputs("\x1b.(;\x1b.I81;;17:\x1b.N;19:IN;SC;PU;RO90;IP;IW;", *m_file);
    fputs(Preamble(m_plotter), *m_file);
    m_penDown = 0;
    m_lastX = m_lastY = 0.0;
    return 1;
}

void KorHPGL::DrawLine(double x1, double y1, double x2, double y2)
{
    if (!m_file) {
        m_error = kNoPlotError;
        return;
    }
    const long a = Coordinate(x1), b = Coordinate(y1), c = Coordinate(x2), d = Coordinate(y2);
    if (IsEqual(x1, y1, x2, y2, kJoinTolerance)) {
        // A dot: drawn on its own, and the stroke ends with the pen up.
        fprintf(*m_file, "PU;PA%ld,%ld;PD;PA%ld,%ld;PU;\n", a, b, c, d);
        m_penDown = 0;
        m_lastX = x1;
        m_lastY = y1;
        return;
    }
    if (!m_penDown) {
        fprintf(*m_file, "PA%ld,%ld;PD;PA%ld,%ld;\n", a, b, c, d);
    } else if (IsEqual(x1, y1, m_lastX, m_lastY, kJoinTolerance)) {
        fprintf(*m_file, "PA%ld,%ld;\n", c, d);
    } else if (IsEqual(x2, y2, m_lastX, m_lastY, kJoinTolerance)) {
        // Given backwards: the stroke goes on to the segment's start.
        fprintf(*m_file, "PA%ld,%ld;\n", a, b);
        m_lastX = x1;
        m_lastY = y1;
        return;
    } else {
        fprintf(*m_file, "PU;PA%ld,%ld;PD;PA%ld,%ld;\n", a, b, c, d);
    }
    m_penDown = 1;
    m_lastX = x2;
    m_lastY = y2;
}

void KorHPGL::SelectPen(int pen)
{
    if (!m_file) {
        m_error = kNoPlotError;
        return;
    }
    fprintf(*m_file, "SP%d;\n", pen);
}

void KorHPGL::EndWrite()
{
    if (!m_file) {
        m_error = kNoPlotError;
        return;
    }
    fputs(PageEnd(m_plotter), *m_file);
    // The file is finished in every case and never again: a full disk shows only here.
    const std::unique_ptr<OutputFile> plot = std::move(m_file);
    if (!plot->Finish())
        m_error = kWriteError;
}

long KorHPGL::Coordinate(double value)
{
    // Beyond the range of a 32-bit plotter unit the value is clamped, so the conversion is defined.
    const double units = std::trunc(m_scale * value);
    if (std::isnan(units))
        return 0;
    if (units <= static_cast<double>(INT32_MIN))
        return INT32_MIN;
    if (units >= static_cast<double>(INT32_MAX))
        return INT32_MAX;
    return static_cast<long>(units);
}

int KorHPGL::IsEqual(double x1, double y1, double x2, double y2, double tolerance)
{
    return std::hypot(x2 - x1, y2 - y1) <= tolerance ? 1 : 0;
}

int KorHPGL::Read(const CString& path, int warn, ON_ClassArray<ON_Line>& lines,
                  ON_ClassArray<ON_Circle>& circles)
{
    FILE* plot = InputFile::Open(path, L"rt");
    if (!plot) {
        m_error = kReadError;
        return 0;
    }
    CheckFile(plot, warn);
    // A command file of this call's own, so that reads running at the same
    // time never share one; removed on every path.
    const TemporaryFile commands(L"TempPlot", L".txt");
    if (!CreateCommands(plot, commands.Path()))
        return 0;
    return CreateObjects(commands.Path(), lines, circles);
}

void KorHPGL::CheckFile(FILE* file, int warn)
{
    rewind(file);
    const int first = fgetc(file);
    const int second = fgetc(file);
    if ((first != 27 || second != '.') && warn)
        MessageBoxW(nullptr, kNotValidWarning, L"Warning", MB_OK | MB_ICONWARNING);
}

int KorHPGL::CreateCommands(FILE* plotFile, const CString& commandPath)
{
    FilePointer plot(plotFile);
    // Made afresh without following a link, readable by this user only.
    FilePointer commands(TemporaryFiles::Create(commandPath, false));
    if (!commands) {
        m_error = L"Unable to write temporary file";
        return 0;
    }
    rewind(plot);
    std::string out;
    out.reserve(1 << 16);
    int terminator = kDefaultLabelTerminator;
    int c;
    while ((c = getc_unlocked(plot)) != EOF) {
        // An instruction starts at its two-letter mnemonic, whether or not ';' ended the one before.
        if (!IsMnemonicLetter(c))
            continue;
        const int second = getc_unlocked(plot);
        if (!IsMnemonicLetter(second)) {
            if (second != EOF)
                ungetc(second, plot);
            continue;
        }
        if (c == 'L' && second == 'B') {
            SkipLabel(plot, terminator);
            continue;
        }
        if (c == 'D' && second == 'T') {
            terminator = ReadLabelTerminator(plot);
            continue;
        }
        if (c == 'P' && second == 'E') {
            SkipToTerminator(plot);
            continue;
        }
        const bool kept = c == 'P' || c == 'C' || c == 'S';
        if (kept) {
            out += static_cast<char>(c);
            out += static_cast<char>(second);
        }
        // The parameters run to ';' or to the next mnemonic; a line break among them separates
        // numbers like a blank, so that an instruction broken over lines keeps all its numbers.
        while ((c = getc_unlocked(plot)) != EOF && c != ';') {
            if (IsMnemonicLetter(c)) {
                ungetc(c, plot);
                break;
            }
            if (kept)
                out += c == '\r' || c == '\n' ? ' ' : static_cast<char>(c);
        }
        if (kept)
            out += '\n';
        if (out.size() >= (1 << 16) - 64) {
            fwrite(out.data(), 1, out.size(), commands);
            out.clear();
        }
    }
    fwrite(out.data(), 1, out.size(), commands);
    const bool readFailed = ferror(plot) != 0;
    const bool written = commands.Close();
    if (readFailed || !written) {
        // A plot that could not be read whole is not taken as read.
        m_error = readFailed ? kReadError : L"Unable to write temporary file";
        _wunlink(commandPath);
        return 0;
    }
    return 1;
}

int KorHPGL::CreateObjects(const CString& commandPath, ON_ClassArray<ON_Line>& lines,
                           ON_ClassArray<ON_Circle>& circles)
{
    FilePointer file(_wfopen(commandPath, L"r"));
    if (!file) {
        m_error = L"Unable to read temporary file";
        return 0;
    }
    bool penDown = false;
    // After "PR" the pairs of "PU" and "PD" are relative too, until "PA".
    bool relative = false;
    ON_3dPoint current(0.0, 0.0, 0.0);
    std::wstring line;
    std::vector<double> values;
    while (ReadCommandLine(file, line)) {
        if (line.size() < 2)
            continue;
        const wchar_t a = line[0], b = line[1];
        values.clear();
        // Every number the instruction holds, however many.
        if (line.size() > 2 && line[2] != L'\n')
            ScanNumbers(line.c_str(), [&values](double v) { values.push_back(v); });
        const size_t pairs = values.size() / 2;
        if (a == L'P' && (b == L'U' || b == L'D' || b == L'A' || b == L'R')) {
            if (b == L'U')
                penDown = false;
            else if (b == L'D')
                penDown = true;
            else
                relative = b == L'R';
            for (size_t i = 0; i < pairs; ++i) {
                ON_3dPoint next(values[2 * i], values[2 * i + 1], 0.0);
                if (relative)
                    next = ON_3dPoint(current.x + next.x, current.y + next.y, 0.0);
                if (penDown)
                    lines.Append(ON_Line(current, next));
                current = next;
            }
        } else if (a == L'C' && b == L'I' && !values.empty()) {
            circles.Append(ON_Circle(current, values[0]));
        }
    }
    if (ferror(file)) {
        m_error = L"Unable to read temporary file";
        return 0;
    }
    return 1;
}

void KorHPGL::GetPoints(wchar_t* line, double* values, int& count)
{
    count = 0;
    ScanNumbers(line, [values, &count](double v) {
        if (count < MaxPoints)
            values[count++] = v;
    });
}
