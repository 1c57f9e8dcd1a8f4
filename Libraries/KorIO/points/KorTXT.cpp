#include "KorTXT.h"
#include "mfc.h"

#include "CPointFileDlg.h"
#include "FilePointer.h"
#include "InputFile.h"
#include "KorGeoUtils.h"
#include "FiniteCoordinates.h"
#include "OutputFile.h"

#include <cwchar>
#include <iterator>

namespace {

const wchar_t kReadError[] = L"Error reading point file";
const wchar_t kWriteError[] = L"Unable to write to file";

// A line is read in pieces of at most this many characters.
constexpr int kPieceLength = 254;

enum class Column { Number, X, Y, Z, Description };

struct Layout
{
    int count;
    Column columns[5];
};

// The columns of each layout, from the left; northing is y, easting x.
constexpr Layout kLayouts[] = {
    {3, {Column::X, Column::Y, Column::Z}},
    {4, {Column::Number, Column::X, Column::Y, Column::Z}},
    {4, {Column::X, Column::Y, Column::Z, Column::Description}},
    {5, {Column::Number, Column::X, Column::Y, Column::Z, Column::Description}},
    {3, {Column::Y, Column::X, Column::Z}},
    {4, {Column::Number, Column::Y, Column::X, Column::Z}},
    {4, {Column::Y, Column::X, Column::Z, Column::Description}},
    {5, {Column::Number, Column::Y, Column::X, Column::Z, Column::Description}},
};

// True when c is one of the characters of set; a plain loop, as sets are
// a few characters and the C library looks each character up by a call.
bool IsOneOf(wchar_t c, const wchar_t* set)
{
    for (; *set != L'\0'; ++set)
        if (*set == c)
            return true;
    return false;
}

// The next token of text at the delimiters (as wcstok takes it): skips
// leading delimiters, terminates the token in place and moves text past it.
// Null when only delimiters are left.
wchar_t* NextToken(wchar_t*& text, const wchar_t* delimiters)
{
    while (*text != L'\0' && IsOneOf(*text, delimiters))
        ++text;
    if (*text == L'\0')
        return nullptr;
    wchar_t* token = text;
    while (*text != L'\0' && !IsOneOf(*text, delimiters))
        ++text;
    if (*text != L'\0')
        *text++ = L'\0';
    return token;
}

// True when a coordinate column starts with a number ("12.5", "-.5e3",
// " 7m"); a heading such as "x" or "Easting" does not.
bool IsNumber(const wchar_t* token)
{
    while (*token == L' ' || *token == L'\t' || *token == L'\r')
        ++token;
    if (*token == L'+' || *token == L'-')
        ++token;
    if (*token == L'.')
        ++token;
    return *token >= L'0' && *token <= L'9';
}

// Adds the point of one line: as soon as z is taken for a layout without a
// description, when the description is taken, or at the end of the tokens
// once z was taken. A line that ends before z adds nothing, nor does a line
// whose coordinate columns are not all numbers (a heading line).
void ParseLine(wchar_t* line, const Layout& layout, const wchar_t* delimiters,
               ON_ClassArray<Kor3dPoint>& points)
{
    const bool described = layout.columns[layout.count - 1] == Column::Description;
    double xyz[3] = {0, 0, 0};
    CString number;
    CString description;
    bool zTaken = false;
    for (int i = 0; i < layout.count; ++i) {
        const wchar_t* token = NextToken(line, delimiters);
        if (!token)
            break;
        const Column column = layout.columns[i];
        if (column != Column::Number && column != Column::Description && !IsNumber(token))
            return;
        switch (column) {
        case Column::Number:
            number = token;
            break;
        case Column::X:
            xyz[0] = KorGeoUtils::StringToDouble(token);
            break;
        case Column::Y:
            xyz[1] = KorGeoUtils::StringToDouble(token);
            break;
        case Column::Z:
            xyz[2] = KorGeoUtils::StringToDouble(token);
            zTaken = true;
            break;
        case Column::Description:
            description = token;
            break;
        }
        if (zTaken && (!described || layout.columns[i] == Column::Description))
            break;
    }
    if (zTaken)
        points.AppendNew().Set(ON_3dPoint(xyz), number, description);
}

} // namespace

KorTXT::KorTXT() = default;
KorTXT::~KorTXT() = default;
KorTXT& KorTXT::operator=(const KorTXT&)
{
    return *this;
}

int KorTXT::Read(const CString& path, int format, const CString& delimiters,
                 ON_ClassArray<Kor3dPoint>* points)
{
    points->Empty();
    FilePointer file(InputFile::Open(path, L"rt"));
    if (!file) {
        m_error = kReadError;
        return 0;
    }
    const Layout* layout = format >= 0 && format < int(std::size(kLayouts)) ? &kLayouts[format] : nullptr;
    wchar_t piece[kPieceLength + 2];
    while (fgetws(piece, kPieceLength + 1, file)) {
        RemoveNewLine(piece);
        if (piece[0] != L'\0' && layout)
            ParseLine(piece, *layout, delimiters, *points);
    }
    // A stream that fails (a folder, an I/O error) was not read.
    if (ferror(file)) {
        m_error = kReadError;
        return 0;
    }
    return 1;
}

int KorTXT::Read(ON_ClassArray<Kor3dPoint>& points, CString& path, HWND* parent)
{
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    CPointFileDlg dialog(parent ? CWnd::FromHandle(*parent) : nullptr);
    dialog.m_fileName = path;
    dialog.m_points = &points;
    const INT_PTR result = dialog.DoModal();
    // Only OK gives a result; a dialog that could not be shown is no choice.
    if (result != IDOK) {
        m_error = result == IDCANCEL ? L"Cancelled" : L"Unable to display dialog";
        return 0;
    }
    path = dialog.m_fileName;
    return 1;
}

int KorTXT::Read(ON_ClassArray<Kor3dPoint>& points, HWND* parent)
{
    CString path;
    return Read(points, path, parent);
}

int KorTXT::Read(ON_3dPointArray& points, CString& path, HWND* parent)
{
    ON_ClassArray<Kor3dPoint> read;
    if (!Read(read, path, parent))
        return 0;
    points.Reserve(size_t(points.Count()) + size_t(read.Count()));
    for (int i = 0; i < read.Count(); ++i)
        points.Append(read[i].m_point);
    return 1;
}

int KorTXT::Write(const ON_3dPointArray& points, const CString& path, const wchar_t* separator)
{
    if (!FiniteCoordinates::Of(points)) {
        m_error = FiniteCoordinates::kError;
        return 0;
    }
    OutputFile file(path);
    if (!file) {
        m_error = kWriteError;
        return 0;
    }
    for (int i = 0; i < points.Count(); ++i) {
        const ON_3dPoint& p = points[i];
        fwprintf(file, L"%f%s%f%s%f\n", p.x, separator, p.y, separator, p.z);
    }
    // A write that failed (a full disk shows when the file is closed) leaves
    // no truncated file behind.
    if (!file.Finish()) {
        m_error = kWriteError;
        return 0;
    }
    return 1;
}

void KorTXT::CleanLine(wchar_t* line)
{
    CleanLine(line, L"\t\",;");
}

void KorTXT::CleanLine(wchar_t* line, const CString& characters)
{
    if (!line)
        return;
    const size_t length = wcslen(line);
    const wchar_t* blanked = characters;
    for (size_t i = 0; i < length; ++i) {
        if (line[i] == L'\r' || line[i] == L'\n')
            line[i] = L'\0';
        else if (line[i] != L'\0' && IsOneOf(line[i], blanked))
            line[i] = L' ';
    }
}

void KorTXT::RemoveNewLine(wchar_t* line)
{
    CleanLine(line, CString());
}
