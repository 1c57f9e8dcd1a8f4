#include "KorDEM.h"
#include "mfc.h"

#include <climits>
#include <utility>
#include <sys/stat.h>

#include "DemHeader.h"
#include "DemTokenReader.h"
#include "FilePointer.h"
#include "InputFile.h"

namespace {

const wchar_t kReadError[] = L"Unable to read DEM file";
const wchar_t kTooFewValues[] =
    L"The DEM file is not a valid ESRI DEM file: too few values for ncols x nrows";
const wchar_t kTooManyValues[] = L"The DEM file is not a valid ESRI DEM file: more values than ncols x nrows";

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

int KorDEM::DEMToPointMatrix(CString path, int& rows, int& columns, ON_3dPointArray& points)
{
    // Tokens are ASCII, so the bytes read as text mode reads them.
    FilePointer file(InputFile::Open(path, L"rb"));
    if (!file) {
        m_error = kReadError;
        return 0;
    }
    DemTokenReader grid(file);
    DemHeader header;
    CString headerError;
    const bool headerRead = header.Read(grid, headerError);
    if (ferror(file)) {
        m_error = kReadError;
        return 0;
    }
    if (!headerRead) {
        m_error = headerError;
        return 0;
    }
    columns = header.columns;
    rows = header.rows;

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

    // Read into a matrix of its own, so that a grid refused half way leaves
    // the caller's points as they were.
    ON_3dPointArray grid3d;
    grid3d.SetCount(int(cells));
    ON_3dPoint* p = grid3d.Array();
    // An empty grid may still name a huge count of rows or columns.
    for (int fromNorth = 0; cells > 0 && fromNorth < rows; ++fromNorth) {
        const int j = rows - 1 - fromNorth;
        for (int i = 0; i < columns; ++i) {
            double z;
            if (!grid.NextValue(z)) {
                m_error = ferror(file) ? kReadError : kTooFewValues;
                return 0;
            }
            p[size_t(i) * size_t(rows) + size_t(j)] =
                ON_3dPoint(header.x0 + i * header.dx, header.y0 + j * header.dy, z);
        }
    }
    // Values left over (text after the grid, decimal commas that split
    // numbers) mean the grid is not what its header says.
    double extra;
    if (grid.NextValue(extra)) {
        m_error = kTooManyValues;
        return 0;
    }
    if (ferror(file)) {
        m_error = kReadError;
        return 0;
    }
    points = std::move(grid3d);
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
