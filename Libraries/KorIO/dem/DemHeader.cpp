/*
 * Reads the header through a DemTokenReader: each token that starts with a letter is a keyword,
 * followed by its value, until the first token that is not one. That token is pushed back so the
 * grid reads it as its first value. Given keywords are kept as flags and values indexed by Key,
 * then checked for the required set, and the extent is taken from cellsize or from dx and dy.
 */
#include "DemHeader.h"

#include <string>
#include <string_view>

#include "DemTokenReader.h"
#include "TextPieceReader.h"

namespace {

// The common start of every message this file produces.
const wchar_t kInvalid[] = L"The DEM file is not a valid ESRI DEM file: ";

// A header token starts with a letter; "nan" and "inf" are values.
bool IsKeywordToken(std::string_view token)
{
    // A token such as "-9999" or "12.5" does not start with a letter, so it ends the header.
    if (token.empty() || !((token[0] >= 'a' && token[0] <= 'z') || (token[0] >= 'A' && token[0] <= 'Z')))
        return false;
    // IsKeyword folds case, so "NaN" and "Infinity" are also taken as values.
    return !TextPieceReader::IsKeyword(token, "nan") && !TextPieceReader::IsKeyword(token, "inf") &&
           !TextPieceReader::IsKeyword(token, "infinity");
}

// Indexes kKeyNames, given and values alike; kKeys is the count of keys.
enum Key {
    kNcols,
    kNrows,
    kXllCorner,
    kXllCenter,
    kYllCorner,
    kYllCenter,
    kCellSize,
    kDx,
    kDy,
    kNodata,
    kKeys
};

// Lower case as IsKeyword requires, and in the order of Key.
const char* const kKeyNames[kKeys] = {"ncols",     "nrows",    "xllcorner", "xllcenter", "yllcorner",
                                      "yllcenter", "cellsize", "dx",        "dy",        "nodata_value"};

int FindKey(std::string_view token)
{
    for (int k = 0; k < kKeys; ++k) {
        if (TextPieceReader::IsKeyword(token, kKeyNames[k]))
            return k;
    }
    // -1 marks an unknown keyword, which Read refuses.
    return -1;
}

CString Missing(const char* keyword)
{
    CString text(kInvalid);
    text += L"missing '";
    // Each byte is widened to one wchar_t, which is enough because the names are ASCII.
    text += CString(std::wstring(keyword, keyword + std::char_traits<char>::length(keyword)).c_str());
    text += L"'";
    return text;
}

} // namespace

bool DemHeader::Read(DemTokenReader& grid, CString& error)
{
    bool given[kKeys] = {};
    double values[kKeys] = {};
    std::string_view token;
    for (;;) {
        // At the end of the file the token is empty, which is not a keyword, so the loop ends.
        grid.Next(token);
        if (!IsKeywordToken(token))
            break;
        const int key = FindKey(token);
        if (key < 0) {
            error = kInvalid;
            error += L"unknown keyword '";
            // "cellsz 30" stops reading with "unknown keyword 'cellsz'".
            error += CString(std::wstring(token.begin(), token.end()).c_str());
            error += L"'";
            return false;
        }
        // A keyword at the very end of the file has no value and counts as missing.
        std::string_view value;
        // The value is only peeked here; Unread lets NextInt or NextDouble read the same token.
        grid.Next(value);
        if (value.empty())
            break;
        grid.Unread();
        // The sizes go through _wtoi, so "10.5" gives 10; they are kept as doubles and cast back
        // below.
        if (key == kNcols || key == kNrows)
            values[key] = grid.NextInt();
        else
            values[key] = grid.NextDouble();
        // A keyword given twice keeps its later value.
        given[key] = true;
    }
    // The first value of the grid is read again as a value.
    grid.Unread();

    const bool cellSize = given[kCellSize];
    // The order decides which name is reported: with nrows and cellsize both absent the message
    // names "nrows", and with neither corner nor centre it names "xllcorner".
    const char* missing = !given[kNcols]                             ? "ncols"
                          : !given[kNrows]                           ? "nrows"
                          : !given[kXllCorner] && !given[kXllCenter] ? "xllcorner"
                          : !given[kYllCorner] && !given[kYllCenter] ? "yllcorner"
                          : !cellSize && !given[kDx] && !given[kDy]  ? "cellsize"
                          : !cellSize && !given[kDx]                 ? "dx"
                          : !cellSize && !given[kDy]                 ? "dy"
                                                                     : nullptr;
    if (missing) {
        error = Missing(missing);
        return false;
    }
    columns = static_cast<int>(values[kNcols]);
    rows = static_cast<int>(values[kNrows]);
    // When cellsize and dx or dy are all given, cellsize wins.
    dx = cellSize ? values[kCellSize] : values[kDx];
    dy = cellSize ? values[kCellSize] : values[kDy];
    // For xllcenter 100 with dx 10, x0 is 95.
    x0 = given[kXllCorner] ? values[kXllCorner] : values[kXllCenter] - dx / 2;
    y0 = given[kYllCorner] ? values[kYllCorner] : values[kYllCenter] - dy / 2;
    return true;
}
