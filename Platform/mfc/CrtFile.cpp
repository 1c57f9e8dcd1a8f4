/*
 * Windows C run-time file functions over POSIX descriptors and glibc stdio, with wide text kept as
 * UTF-8 in the files. _wfopen turns a Windows mode into open flags and a stdio mode, and hands
 * read-only text opens to TextReadStream. The writers encode through Formatter and Utf8. The
 * readers decode one character at a time, reading invalid bytes as Latin-1.
 */
#include "CrtFile.h"

#include "TextReadStream.h"
#include "Utf8.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string PathBytes(const wchar_t* path)
{
    return path ? Utf8::Encode(path) : std::string();
}

struct Mode
{
    // Holds the flags for ::open, the matching fdopen mode, text versus binary, and whether the
    // mode string was understood.
    int flags = 0;
    const char* stdioMode = nullptr;
    bool text = true;
    bool valid = false;
};

// Windows mode letters: r w a, '+', t or b, and extras that mean nothing here.
Mode ParseMode(const wchar_t* mode)
{
    Mode result;
    if (!mode)
        return result;
    wchar_t access = mode[0];
    bool update = false;
    // Letters after the first are read up to a comma; rb+ gives O_RDWR, r+ and binary, and without
    // t or b the mode is text.
    for (const wchar_t* p = mode + 1; *p && *p != L','; ++p) {
        if (*p == L'+')
            update = true;
        else if (*p == L'b')
            result.text = false;
        else if (*p == L't')
            result.text = true;
    }
    switch (access) {
    case L'r':
        result.flags = update ? O_RDWR : O_RDONLY;
        result.stdioMode = update ? "r+" : "r";
        break;
    case L'w':
        result.flags = (update ? O_RDWR : O_WRONLY) | O_CREAT | O_TRUNC;
        result.stdioMode = update ? "w+" : "w";
        break;
    case L'a':
        result.flags = (update ? O_RDWR : O_WRONLY) | O_CREAT | O_APPEND;
        result.stdioMode = update ? "a+" : "a";
        break;
    // Any other first letter leaves valid false, which _wfopen reports as EINVAL.
    default:
        return result;
    }
    result.valid = true;
    return result;
}

bool WriteBytes(FILE* file, const std::string& bytes)
{
    return bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
}

// Decodes one character; the stream holds UTF-8 (text-mode streams always
// do). A byte that does not start a valid sequence is its Latin-1 character;
// the bytes read after it are put back (glibc keeps more than one), so each
// is taken on its own next.
wint_t ReadCharacter(FILE* file)
{
    int lead = getc_unlocked(file);
    if (lead == EOF)
        return WEOF;
    // Below 0xC2 are ASCII, stray continuation bytes and overlong leads, and above 0xF4 no
    // sequence can start; all of these come back as themselves.
    if (lead < 0xC2 || lead > 0xF4)
        return static_cast<wint_t>(lead);
    unsigned char bytes[4] = {static_cast<unsigned char>(lead)};
    size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
    size_t have = 1;
    while (have < length) {
        int next = getc_unlocked(file);
        if (next == EOF)
            break;
        if ((next & 0xC0) != 0x80) {
            ungetc(next, file);
            break;
        }
        bytes[have++] = static_cast<unsigned char>(next);
    }
    char32_t code;
    if (Utf8::SequenceLength(bytes, have, &code) == have)
        return static_cast<wint_t>(code);
    // When the bytes are not one valid sequence, the continuation bytes go back in reverse so they
    // are read again in order. For 0xE2, 0x80 then A: A went back above, 0x80 goes back here, and
    // 0xE2 is returned.
    while (have > 1)
        ungetc(bytes[--have], file);
    return static_cast<wint_t>(lead);
}

} // namespace

FILE* _wfopen(const wchar_t* path, const wchar_t* mode)
{
    Mode parsed = ParseMode(mode);
    if (!path || !parsed.valid) {
        errno = EINVAL;
        return nullptr;
    }
    std::string bytes = PathBytes(path);
    // O_CLOEXEC keeps the descriptor out of child processes; 0666 is the mode for a new file
    // before the umask applies.
    int fd = ::open(bytes.c_str(), parsed.flags | O_CLOEXEC, 0666);
    if (fd < 0)
        return nullptr;
    // A folder is not a file, as on Windows.
    struct stat info;
    if (fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
        ::close(fd);
        errno = EISDIR;
        return nullptr;
    }
    // Only r in text mode without + goes to TextReadStream; every other mode uses fdopen.
    if (parsed.text && parsed.flags == O_RDONLY)
        return TextReadStream::Open(fd);
    FILE* file = fdopen(fd, parsed.stdioMode);
    if (!file)
        ::close(fd);
    return file;
}

int _wunlink(const wchar_t* path)
{
    return path ? ::unlink(PathBytes(path).c_str()) : (errno = EINVAL, -1);
}

int _wremove(const wchar_t* path)
{
    return path ? std::remove(PathBytes(path).c_str()) : (errno = EINVAL, -1);
}

int _wrename(const wchar_t* oldPath, const wchar_t* newPath)
{
    if (!oldPath || !newPath)
        return errno = EINVAL, -1;
    return std::rename(PathBytes(oldPath).c_str(), PathBytes(newPath).c_str());
}

namespace kor {

int vfwprintf(FILE* file, const wchar_t* format, FormatArgList args)
{
    if (!file || !format)
        return -1;
    std::wstring text = Formatter::Format(format, std::span<const FormatArg>(args.begin(), args.size()));
    // On success the count is of wide characters formatted, not of UTF-8 bytes written.
    return WriteBytes(file, Utf8::Encode(text)) ? static_cast<int>(text.size()) : -1;
}

int fputws(const wchar_t* text, FILE* file)
{
    if (!text || !file)
        return static_cast<int>(WEOF);
    return WriteBytes(file, Utf8::Encode(text)) ? 0 : static_cast<int>(WEOF);
}

wint_t fputwc(wchar_t c, FILE* file)
{
    if (!file)
        return WEOF;
    return WriteBytes(file, Utf8::Encode(std::wstring_view(&c, 1))) ? static_cast<wint_t>(c) : WEOF;
}

wchar_t* fgetws(wchar_t* buffer, int count, FILE* file)
{
    if (!buffer || count <= 0 || !file)
        return nullptr;
    // The stream stays locked for the whole line, so the unlocked reads and the direct buffer
    // access see no other thread.
    flockfile(file);
    int stored = 0;
    bool lineEnded = false;
    while (stored < count - 1 && !lineEnded) {
        // ASCII straight from the stream's buffer, as getc would take it.
        auto* next = reinterpret_cast<unsigned char*>(file->_IO_read_ptr);
        auto* end = reinterpret_cast<unsigned char*>(file->_IO_read_end);
        // The copy stops at the buffer's end or one short of count, which keeps room for the
        // terminator, and at the first byte of 0x80 or more.
        size_t limit = std::min(static_cast<size_t>(end - next), static_cast<size_t>(count - 1 - stored));
        size_t taken = 0;
        while (taken < limit && next[taken] < 0x80) {
            buffer[stored++] = static_cast<wchar_t>(next[taken]);
            if (next[taken++] == '\n') {
                lineEnded = true;
                break;
            }
        }
        file->_IO_read_ptr += taken;
        if (lineEnded || stored == count - 1)
            break;
        // A non-ASCII byte or an empty buffer lands here: ReadCharacter decodes one character,
        // refilling the buffer through getc_unlocked.
        wint_t c = ReadCharacter(file);
        if (c == WEOF)
            break;
        buffer[stored++] = static_cast<wchar_t>(c);
        lineEnded = c == L'\n';
    }
    funlockfile(file);
    // Nothing read at end of file gives nullptr; with count 1 the result is an empty string.
    if (stored == 0 && count > 1)
        return nullptr;
    buffer[stored] = L'\0';
    return buffer;
}

wint_t fgetwc(FILE* file)
{
    if (!file)
        return WEOF;
    flockfile(file);
    wint_t c = ReadCharacter(file);
    funlockfile(file);
    return c;
}

} // namespace kor
