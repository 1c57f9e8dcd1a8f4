/*
 * Wide versions of getenv and splitpath over the POSIX environment and paths separated by '/'.
 */
#include "CrtEnvironment.h"

#include "Utf8.h"

#include <cstdlib>
#include <mutex>
#include <set>
#include <string>

const wchar_t* _wgetenv(const wchar_t* name)
{
    if (!name)
        return nullptr;
    const char* value = std::getenv(Utf8::Encode(name).c_str());
    if (!value)
        return nullptr;
    // Every distinct value is kept, so a pointer handed out never dangles.
    static auto* mutex = new std::mutex;
    static auto* values = new std::set<std::wstring>;
    std::lock_guard lock(*mutex);
    // The name is looked up as UTF-8 and the value decoded with invalid bytes escaped; for a
    // repeated value, the set hands back the copy it already holds.
    return values->insert(Utf8::Decode(value, Utf8::Invalid::Escape)).first->c_str();
}

void _wsplitpath(const wchar_t* path, CString* drive, CString* dir, CString* name, CString* ext)
{
    std::wstring_view text = path ? std::wstring_view(path) : std::wstring_view();
    size_t slash = text.rfind(L'/');
    size_t baseStart = slash == std::wstring_view::npos ? 0 : slash + 1;
    std::wstring_view base = text.substr(baseStart);
    // Dots before the last slash do not count: /home/u/notes.tar.gz splits into /home/u/,
    // notes.tar and .gz, and .profile gives an empty name.
    size_t dot = base.rfind(L'.');
    if (dot == std::wstring_view::npos)
        dot = base.size();
    if (drive)
        drive->Empty();
    if (dir)
        *dir = CString(text.substr(0, baseStart));
    if (name)
        *name = CString(base.substr(0, dot));
    if (ext)
        *ext = CString(base.substr(dot));
}
