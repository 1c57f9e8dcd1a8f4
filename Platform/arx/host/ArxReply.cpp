/*
 * Static helpers that read one reply: trimming blanks and tabs, upper-casing, reading a
 * hexadecimal handle, and reading a comma-separated point whose fields each go through Number.
 */
#include "ArxReply.h"

#include <cmath>
#include <cwchar>
#include <cwctype>

namespace {

// A finite number that fills the whole text, as a user types it.
std::optional<double> Number(std::wstring_view text)
{
    // Leading white space is refused because wcstod would skip it, and trailing text fails the end
    // check. The 64-character limit bounds the copy.
    if (text.empty() || text.size() > 64 || std::iswspace(static_cast<wint_t>(text.front())))
        return std::nullopt;
    const std::wstring copy(text);
    wchar_t* end = nullptr;
    const double value = std::wcstod(copy.c_str(), &end);
    if (end != copy.c_str() + copy.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

} // namespace

std::wstring ArxReply::trimmed(std::wstring_view text)
{
    const size_t first = text.find_first_not_of(L" \t");
    if (first == std::wstring_view::npos)
        return {};
    return std::wstring(text.substr(first, text.find_last_not_of(L" \t") - first + 1));
}

std::wstring ArxReply::upper(std::wstring_view text)
{
    std::wstring result(text);
    for (wchar_t& c : result)
        c = static_cast<wchar_t>(std::towupper(static_cast<wint_t>(c)));
    return result;
}

Adesk::UInt64 ArxReply::handle(std::wstring_view digits)
{
    // Sixteen hexadecimal digits fill 64 bits, so more would overflow.
    if (digits.empty() || digits.size() > 16)
        return 0;
    Adesk::UInt64 value = 0;
    for (wchar_t c : digits) {
        if (!std::iswxdigit(static_cast<wint_t>(c)))
            return 0;
        // Letters are upper-cased first, so 'a' and 'A' both give 10.
        const int digit = c <= L'9' ? c - L'0' : (std::towupper(static_cast<wint_t>(c)) - L'A' + 10);
        value = value * 16 + static_cast<Adesk::UInt64>(digit);
    }
    return value;
}

std::optional<AcGePoint3d> ArxReply::point(std::wstring_view text)
{
    double xyz[3] = {0.0, 0.0, 0.0};
    int count = 0;
    for (;;) {
        const size_t comma = text.find(L',');
        // A fourth comma-separated field fails the whole point.
        if (count == 3)
            return std::nullopt;
        // An empty field, as in "1,,2", fails Number.
        const std::optional<double> value = Number(text.substr(0, comma));
        if (!value)
            return std::nullopt;
        xyz[count++] = *value;
        if (comma == std::wstring_view::npos)
            break;
        text.remove_prefix(comma + 1);
    }
    // "3" alone fails, and "3,4" gives (3,4,0).
    if (count < 2)
        return std::nullopt;
    return AcGePoint3d(xyz[0], xyz[1], xyz[2]);
}
