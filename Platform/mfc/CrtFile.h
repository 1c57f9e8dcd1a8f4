// The wide file functions of the Windows C run time over UTF-8 file names.
// Text is written as UTF-8 with '\n' line ends; text-mode reading turns
// CR LF into LF and takes bytes that are not valid UTF-8 as Latin-1.
// glibc's own wide stdio depends on the locale and loses lines on such
// bytes, so mfc.h maps the names it shares to this layer's versions
// (CrtNames.h).
#pragma once

#include "Formatter.h"

#include <cstdio>
#include <cwchar>
#include <wchar.h>

// Opens a file; mode as on Windows ("r", "rt", "rb", "w", "wt", "wb", "a", '+').
// Read-only text modes give a stream that reads as Windows text mode does.
FILE* _wfopen(const wchar_t* path, const wchar_t* mode);
int _wunlink(const wchar_t* path);
int _wremove(const wchar_t* path);
int _wrename(const wchar_t* oldPath, const wchar_t* newPath);

namespace kor {

int vfwprintf(FILE* file, const wchar_t* format, FormatArgList args);
template <class... Args> int fwprintf(FILE* file, const wchar_t* format, const Args&... args)
{
    return vfwprintf(file, format, {FormatArg(args)...});
}
template <class... Args> int wprintf(const wchar_t* format, const Args&... args)
{
    return vfwprintf(stdout, format, {FormatArg(args)...});
}
// 0 on success, WEOF on a write error.
int fputws(const wchar_t* text, FILE* file);
wint_t fputwc(wchar_t c, FILE* file);
// Reads at most count-1 characters, stopping after a '\n' (kept); nullptr
// at end of file with nothing read, leaving buffer unchanged.
wchar_t* fgetws(wchar_t* buffer, int count, FILE* file);
wint_t fgetwc(FILE* file);

} // namespace kor

