/*
 * Implements the Windows-style number parsing, case-insensitive comparison, tokenizing, bounded
 * formatting and scanning declared in CrtString.h without consulting the process locale. The
 * integer conversions share ReadInteger, which clamps to limits the caller gives. Real numbers are
 * measured first by DecimalLength, and only that prefix goes to strtod_l under a fixed "C" locale,
 * so '.' is the decimal point whatever the process locale. vswscanf walks the format once,
 * shrinking a view of the input as literals and conversions consume it, and writes each result
 * through a ScanTarget with StoreNumber or StoreText.
 */
#include "CrtString.h"

#include "Formatter.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <locale.h>
#include <string>

namespace {

bool IsSpace(wchar_t c)
{
    // ASCII blanks only: space plus tab, line feed, vertical tab, form feed and carriage return;
    // other Unicode spaces are not skipped.
    return c == L' ' || (c >= L'\t' && c <= L'\r');
}

bool IsDigit(wchar_t c)
{
    return c >= L'0' && c <= L'9';
}

wchar_t AsciiLower(wchar_t c)
{
    // Only A to Z are folded, so non-ASCII letters compare by code value and differ from their
    // other case.
    return c >= L'A' && c <= L'Z' ? static_cast<wchar_t>(c + 32) : c;
}

// Reads [sign]digits from text (at most limit characters), saturating at
// [minimum, maximum]. Returns the characters used, 0 when there is no digit.
size_t ReadInteger(std::wstring_view text, int64_t minimum, int64_t maximum, int64_t* value)
{
    size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == L'+' || text[i] == L'-'))
        negative = text[i++] == L'-';
    // A sign with no digit after it yields 0 from the check below, so "+" or "-" alone counts as
    // no number and *value is left untouched.
    size_t firstDigit = i;
    // Accumulate as a negative number so the minimum fits.
    int64_t result = 0;
    bool saturated = false;
    for (; i < text.size() && IsDigit(text[i]); ++i) {
        int digit = text[i] - L'0';
        // Once the next step would pass INT64_MIN, digits are still consumed but no longer added,
        // so the returned length covers the whole digit run.
        if (result < (INT64_MIN + digit) / 10)
            saturated = true;
        else
            result = result * 10 - digit;
    }
    if (i == firstDigit)
        return 0;
    // Example for _wtoi on "99999999999": no int64 overflow, result is -99999999999, which is
    // below -INT_MAX, so the value becomes INT_MAX.
    if (saturated)
        *value = negative ? minimum : maximum;
    else if (negative)
        *value = result < minimum ? minimum : result;
    else
        *value = result < -maximum ? maximum : -result;
    return i;
}

// Length of the decimal number at the start of text: [sign] digits [. digits]
// [e|E [sign] digits], with at least one digit in the mantissa.
size_t DecimalLength(std::wstring_view text)
{
    size_t i = 0;
    if (i < text.size() && (text[i] == L'+' || text[i] == L'-'))
        ++i;
    size_t digits = 0;
    for (; i < text.size() && IsDigit(text[i]); ++i)
        ++digits;
    if (i < text.size() && text[i] == L'.') {
        ++i;
        for (; i < text.size() && IsDigit(text[i]); ++i)
            ++digits;
    }
    // A lone sign or "." has no mantissa digit and gives 0.
    if (digits == 0)
        return 0;
    // The exponent counts only when a digit follows it: "2.5e+x" measures 3 and "1e" measures 1,
    // leaving the 'e' unread.
    if (i < text.size() && (text[i] == L'e' || text[i] == L'E')) {
        size_t j = i + 1;
        if (j < text.size() && (text[j] == L'+' || text[j] == L'-'))
            ++j;
        if (j < text.size() && IsDigit(text[j])) {
            while (j < text.size() && IsDigit(text[j]))
                ++j;
            i = j;
        }
    }
    return i;
}

double ToDouble(std::wstring_view number)
{
    // Created once on first call and then reused for every conversion.
    static locale_t classic = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    // Each wchar_t is narrowed by value; callers pass only text DecimalLength accepted, which is
    // all ASCII.
    std::string narrow(number.begin(), number.end());
    return strtod_l(narrow.c_str(), nullptr, classic);
}

std::wstring_view SkipSpace(std::wstring_view text)
{
    size_t i = 0;
    while (i < text.size() && IsSpace(text[i]))
        ++i;
    return text.substr(i);
}

std::wstring_view View(const wchar_t* text)
{
    return text ? std::wstring_view(text) : std::wstring_view();
}

int64_t ParseSaturated(const wchar_t* text, int64_t minimum, int64_t maximum)
{
    int64_t value = 0;
    // A null or blank-only text, or one whose first non-blank is not a sign or digit, gives 0.
    return ReadInteger(SkipSpace(View(text)), minimum, maximum, &value) ? value : 0;
}

// Reals go to integer kinds by static_cast, which drops the fraction; Text and String kinds return
// false, so a numeric conversion aimed at a text target stops the scan.
bool StoreNumber(const ScanTarget& target, double real, int64_t integer, bool isReal)
{
    using Kind = ScanTarget::Kind;
    void* p = target.pointer();
    switch (target.kind()) {
    case Kind::Int:
        *static_cast<int*>(p) = isReal ? static_cast<int>(real) : static_cast<int>(integer);
        return true;
    case Kind::Long:
        *static_cast<long*>(p) = isReal ? static_cast<long>(real) : static_cast<long>(integer);
        return true;
    case Kind::LongLong:
        *static_cast<long long*>(p) = isReal ? static_cast<long long>(real) : integer;
        return true;
    case Kind::UInt:
        *static_cast<unsigned*>(p) = isReal ? static_cast<unsigned>(real) : static_cast<unsigned>(integer);
        return true;
    case Kind::Float:
        *static_cast<float*>(p) = isReal ? static_cast<float>(real) : static_cast<float>(integer);
        return true;
    case Kind::Double:
        *static_cast<double*>(p) = isReal ? real : static_cast<double>(integer);
        return true;
    default:
        return false;
    }
}

// A CString receives the whole word; an array receives at most capacity-1 characters plus the
// terminator, so "hello" into wchar_t[4] stores "hel".
bool StoreText(const ScanTarget& target, std::wstring_view word)
{
    if (target.kind() == ScanTarget::Kind::String) {
        *static_cast<CString*>(target.pointer()) = CString(word);
        return true;
    }
    if (target.kind() != ScanTarget::Kind::Text)
        return false;
    auto* buffer = static_cast<wchar_t*>(target.pointer());
    size_t length = std::min(word.size(), target.capacity() - 1);
    wmemcpy(buffer, word.data(), length);
    buffer[length] = L'\0';
    return true;
}

} // namespace

int _wtoi(const wchar_t* text)
{
    return static_cast<int>(ParseSaturated(text, INT_MIN, INT_MAX));
}

LONG _wtol(const wchar_t* text)
{
    // LONG is held to the 32-bit range whatever the size of long on the platform.
    return static_cast<LONG>(ParseSaturated(text, INT32_MIN, INT32_MAX));
}

int64_t _wtoi64(const wchar_t* text)
{
    return ParseSaturated(text, INT64_MIN, INT64_MAX);
}

double _wtof(const wchar_t* text)
{
    std::wstring_view rest = SkipSpace(View(text));
    size_t length = DecimalLength(rest);
    // Example: "  -1.5e3abc" skips the blanks, measures 7 characters and converts "-1.5e3" to
    // -1500.
    return length ? ToDouble(rest.substr(0, length)) : 0.0;
}

int _wcsnicmp(const wchar_t* a, const wchar_t* b, size_t count)
{
    // Both sides are cut to count characters first; e.g. "abcX" and "ABCy" with count 3 compare
    // equal.
    std::wstring_view x = View(a).substr(0, count), y = View(b).substr(0, std::min(count, View(b).size()));
    size_t n = std::min(x.size(), y.size());
    for (size_t i = 0; i < n; ++i) {
        wchar_t p = AsciiLower(x[i]), q = AsciiLower(y[i]);
        if (p != q)
            return p < q ? -1 : 1;
    }
    // When one string is a prefix of the other, the shorter sorts first.
    return x.size() < y.size() ? -1 : x.size() > y.size() ? 1 : 0;
}

int _wcsicmp(const wchar_t* a, const wchar_t* b)
{
    // SIZE_MAX leaves both strings uncut, so the whole texts are compared.
    return _wcsnicmp(a, b, SIZE_MAX);
}

wchar_t* wcstok(wchar_t* text, const wchar_t* delimiters)
{
    // Each thread keeps its own position between calls.
    thread_local wchar_t* context = nullptr;
    // A null text when no string has been started on this thread returns nullptr instead of
    // handing ::wcstok a null context.
    if (!text && !context)
        return nullptr;
    // A null delimiter set is treated as empty, so the rest of the text comes back as one token.
    return ::wcstok(text, delimiters ? delimiters : L"", &context);
}

namespace kor {

int FormatInto(wchar_t* buffer, size_t count, const wchar_t* format, FormatArgList args)
{
    // Nothing is written when there is no room even for the terminator.
    if (!buffer || count == 0)
        return -1;
    std::wstring text =
        Formatter::Format(View(format), std::span<const FormatArg>(args.begin(), args.size()));
    // Example with count 4: "hello" stores "hel" and returns -1; "hi" stores "hi" and returns 2.
    size_t length = std::min(text.size(), count - 1);
    wmemcpy(buffer, text.data(), length);
    buffer[length] = L'\0';
    return length < text.size() ? -1 : static_cast<int>(length);
}

int vswscanf(const wchar_t* text, const wchar_t* format, std::span<ScanTarget> targets)
{
    std::wstring_view in = View(text), fmt = View(format);
    size_t next = 0;
    int assigned = 0;
    bool converted = false;
    size_t f = 0;
    // EOF only when the input runs out before any conversion succeeded; otherwise the count
    // assigned so far.
    auto failed = [&](bool inputEnded) { return !converted && inputEnded ? EOF : assigned; };
    while (f < fmt.size()) {
        wchar_t c = fmt[f];
        // A blank in the format skips any number of input blanks, including none.
        if (IsSpace(c)) {
            in = SkipSpace(in);
            ++f;
            continue;
        }
        // "%%" skips input blanks and then matches a single '%', like any literal character.
        if (c != L'%' || (f + 1 < fmt.size() && fmt[f + 1] == L'%')) {
            f += c == L'%' ? 2 : 1;
            if (c == L'%')
                in = SkipSpace(in);
            if (in.empty())
                return failed(true);
            if (in.front() != c)
                return assigned;
            in.remove_prefix(1);
            continue;
        }
        ++f;
        bool suppress = f < fmt.size() && fmt[f] == L'*';
        if (suppress)
            ++f;
        size_t width = 0;
        while (f < fmt.size() && IsDigit(fmt[f]))
            width = std::min<size_t>(width * 10 + (fmt[f++] - L'0'), 1u << 20);
        // Size modifiers, including the digits of forms such as I64, are skipped; the stored type
        // comes from the ScanTarget alone.
        while (f < fmt.size() &&
               std::wstring_view(L"hlLIwjzt0123456789").find(fmt[f]) != std::wstring_view::npos)
            ++f;
        if (f >= fmt.size())
            return assigned;
        wchar_t conversion = fmt[f++];
        in = SkipSpace(in);
        if (in.empty())
            return failed(true);
        // Example: "%2d" on "12345" reads 12 and leaves "345" for the next directive.
        std::wstring_view field = width ? in.substr(0, width) : in;
        // More conversions than targets ends the scan.
        if (!suppress && next >= targets.size())
            return assigned;
        bool stored;
        size_t used;
        if (conversion == L's') {
            used = 0;
            while (used < field.size() && !IsSpace(field[used]))
                ++used;
            // A word longer than an array target is cut on store, yet all of it is consumed.
            stored = suppress || StoreText(targets[next], field.substr(0, used));
        } else if (conversion == L'd' || conversion == L'i' || conversion == L'u') {
            int64_t value = 0;
            used = ReadInteger(field, INT64_MIN, INT64_MAX, &value);
            // No digit in the field ends the scan with the count so far.
            stored = used && (suppress || StoreNumber(targets[next], 0, value, false));
        } else if (std::wstring_view(L"feEgGaA").find(conversion) != std::wstring_view::npos) {
            used = DecimalLength(field);
            stored =
                used && (suppress || StoreNumber(targets[next], ToDouble(field.substr(0, used)), 0, true));
        } else {
            // Any other conversion, such as %c or %x, ends the scan.
            return assigned;
        }
        if (!stored)
            return failed(false);
        // A suppressed conversion also counts here, so input ending later returns the count rather
        // than EOF.
        converted = true;
        in.remove_prefix(used);
        if (!suppress) {
            ++next;
            ++assigned;
        }
    }
    return assigned;
}

} // namespace kor
