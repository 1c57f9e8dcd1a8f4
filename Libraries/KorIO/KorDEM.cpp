#include "KorDEM.h"

#include <climits>
#include <sys/stat.h>

#include "DemTokenReader.h"
#include "FilePointer.h"
#include "TextPieceReader.h"

namespace {

const wchar_t kReadError[] = L"Unable to read DEM file";
const wchar_t kNoNcols[] = L"The DEM file is not a valid ESRI DEM file: missing 'ncols'";
const wchar_t kTooFewValues[] =
    L"The DEM file is not a valid ESRI DEM file: too few values for ncols x nrows";

uint64_t FileSize(FILE* file)
{
    struct stat st;
    return fstat(fileno(file), &st) == 0 && st.st_size > 0 ? uint64_t(st.st_size) : 0;
}

} // namespace

KorDEM::KorDEM() = default;
KorDEM::~KorDEM() = default;
KorDEM& KorDEM::operator=(const KorDEM&)
{
    return *this;
}

CString KorDEM::GetError()
{
    return m_error;
}
void KorDEM::SetError(const CString& text)
{
    m_error = text;
}

int KorDEM::DEMToPointMatrix(CString path, int& rows, int& columns, ON_3dPointArray& points)
{
    // Tokens are ASCII, so the bytes read as text mode reads them.
    FilePointer file(_wfopen(path, L"rb"));
    if (!file) {
        m_error = kReadError;
        return 0;
    }
    DemTokenReader grid(file);
    std::string_view first;
    const bool separated = grid.Next(first);
    if (ferror(file)) {
        m_error = kReadError;
        return 0;
    }
    if (!separated || !TextPieceReader::IsKeyword(first, "ncols")) {
        m_error = kNoNcols;
        return 0;
    }
    columns = grid.NextInt();
    grid.Skip();
    rows = grid.NextInt();
    double header[3]; // xllcorner, yllcorner, cellsize
    for (double& value : header) {
        grid.Skip();
        value = grid.NextDouble();
    }
    const double x0 = header[0], y0 = header[1], cellSize = header[2];
    // NODATA_value is optional in the format (its value is not used here):
    // without it the values follow at once, and none of them may be lost.
    std::string_view keyword;
    grid.Next(keyword);
    if (TextPieceReader::IsKeyword(keyword, "nodata_value"))
        grid.Skip();
    else
        grid.Unread();

    // Each value takes a character and a separator: a grid that asks for
    // far more cells than the rest of the file could hold is refused before
    // any room is made for it.
    const uint64_t cells = columns > 0 && rows > 0 ? uint64_t(columns) * uint64_t(rows) : 0;
    const uint64_t size = FileSize(file);
    const uint64_t left = size > grid.Consumed() ? size - grid.Consumed() : 0;
    if (cells > left + 1 || cells > uint64_t(INT_MAX)) {
        m_error = kTooFewValues;
        return 0;
    }

    points.Destroy();
    points.SetCount(int(cells));
    ON_3dPoint* p = points.Array();
    // An empty grid may still name a huge count of rows or columns.
    for (int fromNorth = 0; cells > 0 && fromNorth < rows; ++fromNorth) {
        const int j = rows - 1 - fromNorth;
        for (int i = 0; i < columns; ++i)
            p[size_t(i) * size_t(rows) + size_t(j)] =
                ON_3dPoint(x0 + i * cellSize, y0 + j * cellSize, grid.NextDouble());
    }
    if (ferror(file)) {
        points.Destroy();
        m_error = kReadError;
        return 0;
    }
    return 1;
}

int KorDEM::GetValue(FILE* file, CString& token)
{
    token.Empty();
    std::wstring text;
    wint_t c = fgetwc(file);
    while (c != WEOF && !DemTokenReader::IsTokenChar(c))
        c = fgetwc(file);
    for (; c != WEOF; c = fgetwc(file)) {
        if (!DemTokenReader::IsTokenChar(c)) {
            token = CString(text);
            return 1;
        }
        text += wchar_t(c);
    }
    token = CString(text);
    return 0;
}

CString KorDEM::GetValue(FILE* file)
{
    CString token;
    GetValue(file, token);
    return token;
}
