// Text-mode reading of arbitrary bytes: every line piece comes back, CR LF
// as LF, invalid UTF-8 as Latin-1, nothing lost or added; the scanners and
// number readers the line readers use take any piece.
#include "mfc.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <sys/mman.h>
#include <unistd.h>

namespace {

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

std::wstring Expected(const uint8_t* data, size_t size)
{
    std::string bytes;
    bytes.reserve(size);
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == '\r' && i + 1 < size && data[i + 1] == '\n')
            continue;
        bytes.push_back(static_cast<char>(data[i]));
    }
    return Utf8::Decode(bytes);
}

void ScanPiece(const wchar_t* piece)
{
    wchar_t word[16], second[4];
    double x, y;
    float z;
    int count;
    swscanf(piece, L"%s %s %lf %lf %f", word, second, &x, &y, &z);
    swscanf(piece, L"%d%*s %15s%%", &count, word);
    _wtoi(piece);
    _wtof(piece);
    CString s(piece);
    s.Format(piece, 1, L"x", 2.5);
}

// Reads the whole file in pieces of count characters, checking each piece.
std::wstring ReadPieces(const CString& path, const wchar_t* mode, int count, bool scan)
{
    FILE* file = _wfopen(path, mode);
    Check(file != nullptr);
    std::wstring all;
    std::wstring buffer(static_cast<size_t>(count), L'\0');
    while (fgetws(buffer.data(), count, file)) {
        size_t length = wcslen(buffer.c_str());
        Check(length < static_cast<size_t>(count));
        const wchar_t* lineEnd = wcschr(buffer.c_str(), L'\n');
        Check(!lineEnd || lineEnd == buffer.c_str() + length - 1);
        all.append(buffer.c_str(), length);
        if (scan)
            ScanPiece(buffer.c_str());
    }
    Check(!ferror(file));
    fclose(file);
    return all;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    int fd = memfd_create("textmode", 0);
    if (fd < 0)
        return 0;
    Check(write(fd, data, size) == static_cast<ssize_t>(size));
    CString path;
    path.Format(L"/proc/self/fd/%d", fd);
    int count = size > 0 ? 2 + data[0] % 64 : 2;
    std::wstring text = ReadPieces(path, L"rt", count, true);
    std::wstring binary = ReadPieces(path, L"rb", count, false);
    close(fd);

    // A NUL byte ends a piece early in wide C strings, as on Windows; other
    // input must come back whole: text mode without CR before LF, binary
    // mode as it is, invalid UTF-8 as Latin-1 in both.
    std::string bytes(reinterpret_cast<const char*>(data), size);
    if (bytes.find('\0') == std::string::npos) {
        Check(text == Expected(data, size));
        Check(binary == Utf8::Decode(bytes));
    }

    // File names of any bytes survive the round trip through wide text.
    Check(Utf8::Encode(Utf8::Decode(bytes, Utf8::Invalid::Escape)) == bytes);
    return 0;
}
