#include "KorRegistry.h"

#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "FileDescriptor.h"
#include "ReplacementFile.h"
#include "Utf8.h"

namespace fs = std::filesystem;

namespace {

// Longest file name made from a key path before it is shortened with a hash.
constexpr size_t kMaxKeyFileName = 200;

std::string Lower(std::string text)
{
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

void AppendEscaped(std::string& out, unsigned char c)
{
    static const char hex[] = "0123456789ABCDEF";
    out += '%';
    out += hex[c >> 4];
    out += hex[c & 15];
}

// A name or path as it stands in a file: UTF-8 with '%', '=' and line ends
// escaped, so every entry stays on one line and splits at its first '='.
std::string EscapeText(const wchar_t* text)
{
    std::string out;
    for (const unsigned char c : Utf8::Encode(text ? text : L"")) {
        if (c == '%' || c == '=' || c == '\n' || c == '\r')
            AppendEscaped(out, c);
        else
            out += static_cast<char>(c);
    }
    return out;
}

uint64_t Fnv1a(std::string_view text)
{
    uint64_t h = 0xcbf29ce484222325ull;
    for (const unsigned char c : text)
        h = (h ^ c) * 0x100000001b3ull;
    return h;
}

// File name of a key: its path in lower case with every byte other than
// letters, digits, blank, '_', '-' and a '.' that does not lead escaped as
// %XX, then ".ini". Very long paths keep a prefix and a hash of the rest.
std::string KeyFileName(const wchar_t* path)
{
    const std::string key = Lower(Utf8::Encode(path));
    std::string name;
    for (const unsigned char c : key) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == ' ' || c == '_' ||
                           c == '-' || (c == '.' && !name.empty());
        if (plain)
            name += static_cast<char>(c);
        else
            AppendEscaped(name, c);
    }
    if (name.size() > kMaxKeyFileName) {
        char hash[17];
        std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(Fnv1a(key)));
        name.resize(kMaxKeyFileName - 17);
        name += '~';
        name += hash;
    }
    return name + ".ini";
}

std::string HomeFolder()
{
    if (const char* home = std::getenv("HOME"); home && *home)
        return home;
    if (const passwd* user = getpwuid(getuid()); user && user->pw_dir)
        return user->pw_dir;
    return {};
}

fs::path RegistryFolder()
{
    if (const char* dir = std::getenv("KOR_REGISTRY_DIR"); dir && *dir)
        return dir;
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && config[0] == '/')
        return fs::path(config) / "KorGUI" / "registry";
    const std::string home = HomeFolder();
    if (home.empty())
        return {};
    return fs::path(home) / ".config" / "KorGUI" / "registry";
}

fs::path KeyFile(const CString& path)
{
    const fs::path folder = RegistryFolder();
    return folder.empty() ? fs::path() : folder / KeyFileName(path);
}

bool ReadWholeFile(const fs::path& file, std::string& contents)
{
    FileDescriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0)
        return false;
    contents.clear();
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0)
            return true;
        contents.append(buffer, static_cast<size_t>(n));
    }
}

// The value lines of a key file: the first line names the key, each further
// line is "name=value" with the name escaped.
struct KeyContents
{
    std::vector<std::pair<std::string, std::string>> values;

    void Parse(std::string_view text)
    {
        bool first = true;
        while (!text.empty()) {
            const size_t end = text.find('\n');
            std::string_view line = text.substr(0, end);
            text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
            if (!line.empty() && line.back() == '\r')
                line.remove_suffix(1);
            const size_t equals = line.find('=');
            if (!std::exchange(first, false) && equals != std::string_view::npos)
                values.emplace_back(line.substr(0, equals), line.substr(equals + 1));
        }
    }

    std::string* Find(const std::string& name)
    {
        const std::string lower = Lower(name);
        for (auto& [key, value] : values)
            if (Lower(key) == lower)
                return &value;
        return nullptr;
    }

    std::string Format(const wchar_t* path) const
    {
        // Appended piece by piece: no temporaries (and no false overlap
        // warning from GCC 12 at -O3 on chained concatenations).
        std::string text = "[";
        text += EscapeText(path);
        text += "]\n";
        for (const auto& [key, value] : values) {
            text += key;
            text += '=';
            text += value;
            text += '\n';
        }
        return text;
    }
};

bool ParseInt32(std::string_view text, int& value)
{
    const char* first = text.data();
    const char* last = first + text.size();
    int32_t parsed = 0;
    const auto [end, ec] = std::from_chars(first, last, parsed);
    if (ec != std::errc() || end != last)
        return false;
    value = parsed;
    return true;
}

} // namespace

KorRegistry::KorRegistry() : m_create(0), m_rootKey(HKEY_CURRENT_USER), m_selected(0) {}

KorRegistry::~KorRegistry() = default;

int KorRegistry::SetKey(const wchar_t* path, int create)
{
    m_currentPath = path ? path : L"";
    m_create = create;
    m_selected = 0;
    const fs::path file = KeyFile(m_currentPath);
    if (m_currentPath.IsEmpty() || file.empty())
        return 0;
    if (!create && ::access(file.c_str(), F_OK) != 0)
        return 0;
    m_selected = 1;
    return 1;
}

int KorRegistry::ReadInt(const wchar_t* name, int defaultValue)
{
    std::string text;
    if (!m_selected || !ReadWholeFile(KeyFile(m_currentPath), text))
        return defaultValue;
    KeyContents contents;
    contents.Parse(text);
    const std::string* stored = contents.Find(EscapeText(name));
    int value = defaultValue;
    if (!stored || !ParseInt32(*stored, value))
        return defaultValue;
    return value;
}

int KorRegistry::WriteInt(const wchar_t* name, int value)
{
    if (!m_selected)
        return 0;
    const fs::path file = KeyFile(m_currentPath);
    const fs::path folder = file.parent_path();
    std::error_code error;
    fs::create_directories(folder, error);
    // The lock on the folder makes read, change and replace one step for
    // every writer of this registry.
    FileDescriptor lock(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (lock.get() < 0 || ::flock(lock.get(), LOCK_EX) != 0)
        return 0;

    KeyContents contents;
    std::string text;
    if (ReadWholeFile(file, text))
        contents.Parse(text);
    const std::string key = EscapeText(name);
    const std::string number = std::to_string(value);
    if (std::string* stored = contents.Find(key))
        *stored = number;
    else
        contents.values.emplace_back(key, number);
    // Written whole to disk before it replaces the key's file.
    const std::string bytes = contents.Format(m_currentPath);
    ReplacementFile replacement(file.string());
    return replacement.Open() && replacement.Write(bytes.data(), bytes.size()) && replacement.Commit(true) ? 1 : 0;
}
