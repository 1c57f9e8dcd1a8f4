#include "KorGeoUtils.h"

#include <charconv>
#include <cstdlib>
#include <locale.h>
#include <string>

namespace {

bool IsSpace(wchar_t c)
{
    return c == L' ' || c == L'\t' || c == L'\n' || c == L'\r' || c == L'\v' || c == L'\f';
}

bool IsDigit(wchar_t c)
{
    return c >= L'0' && c <= L'9';
}

bool IsExponentMark(wchar_t c)
{
    return c == L'e' || c == L'E' || c == L'd' || c == L'D';
}

// Length of the number text at p (sign, mantissa, exponent), 0 when the text
// holds no digit of a mantissa.
size_t ScanNumber(const wchar_t* p)
{
    size_t n = 0;
    if (p[n] == L'+' || p[n] == L'-')
        ++n;
    size_t digits = 0;
    while (IsDigit(p[n])) {
        ++n;
        ++digits;
    }
    if (p[n] == L'.') {
        ++n;
        while (IsDigit(p[n])) {
            ++n;
            ++digits;
        }
    }
    if (digits == 0)
        return 0;
    if (IsExponentMark(p[n])) {
        size_t e = n + 1;
        if (p[e] == L'+' || p[e] == L'-')
            ++e;
        if (IsDigit(p[e])) {
            while (IsDigit(p[e]))
                ++e;
            n = e;
        }
    }
    return n;
}

// Values beyond the range of from_chars: the C library tells overflow
// (infinity) from underflow (zero or a subnormal) for us, in the C locale.
double ParseOutOfRange(const char* text)
{
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", nullptr);
    return strtod_l(text, nullptr, cLocale);
}

double ParseNarrow(const char* first, const char* last)
{
    if (*first == '+')
        ++first;
    double value = 0.0;
    const auto [end, ec] = std::from_chars(first, last, value, std::chars_format::general);
    if (ec == std::errc::result_out_of_range)
        return ParseOutOfRange(std::string(first, last).c_str());
    return end == first ? 0.0 : value;
}

} // namespace

double KorGeoUtils::StringToDouble(const wchar_t* text)
{
    if (!text)
        return 0.0;
    while (IsSpace(*text))
        ++text;
    const size_t length = ScanNumber(text);
    if (length == 0)
        return 0.0;

    // The scanned text is plain ASCII; copy it narrow, with the exponent
    // mark as 'e'. Short numbers stay on the stack.
    char local[128];
    std::string heap;
    char* narrow = local;
    if (length >= sizeof local) {
        heap.resize(length + 1);
        narrow = heap.data();
    }
    for (size_t i = 0; i < length; ++i)
        narrow[i] = IsExponentMark(text[i]) ? 'e' : static_cast<char>(text[i]);
    narrow[length] = '\0';
    return ParseNarrow(narrow, narrow + length);
}

void KorGeoUtils::SubString(const wchar_t* text, int start, int end, wchar_t out[SubStringCapacity])
{
    out[0] = L'\0';
    if (!text)
        return;
    if (start < 0)
        start = 0;
    // Walk up to start without passing the terminator of a short text.
    int i = 0;
    while (i < start && text[i] != L'\0')
        ++i;
    if (i < start)
        return;
    int n = 0;
    while (i <= end && text[i] != L'\0' && n < SubStringCapacity - 1)
        out[n++] = text[i++];
    out[n] = L'\0';
}
