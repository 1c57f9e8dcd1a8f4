#include "Formatter.h"

#include "Utf8.h"

#include <charconv>
#include <clocale>
#include <cstdio>
#include <locale.h>

namespace {

// Widths and precisions beyond this are taken as this, so a mistaken
// format cannot ask for gigabytes of padding.
constexpr int kMaxWidth = 1 << 16;

// Holds one parsed conversion. The flags are kept as chars so that NumberFormat can hand them back
// to snprintf. A width or precision of -1 means none was given.
struct Conversion
{
    std::string flags;
    int width = -1;
    int precision = -1;
    bool leftAlign = false;
    char size = 0; // 'h' short, 'H' char (hh), 'n' narrow string/char, 'w' wide, 'l' long forms
    wchar_t type = 0; // the conversion letter
};

// Created on first use and never freed, then shared by every AppendPrintf call.
locale_t ClassicLocale()
{
    static locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    return locale;
}

// A printf conversion for the C library, built without allocating.
class NumberFormat
{
  public:
    // For flags "-", width 5, precision 2, size "ll" and letter 'd' this builds "%-5.2lldd"'s
    // first part "%-5.2lld". Flags are capped at 7, and width and precision are at most kMaxWidth
    // (5 digits), so the text stays far under 48 chars.
    NumberFormat(const Conversion& conv, const char* size, char conversion)
    {
        m_text[m_length++] = '%';
        for (char flag : conv.flags)
            if (m_length < 8)
                m_text[m_length++] = flag;
        if (conv.width >= 0)
            AppendNumber(conv.width);
        if (conv.precision >= 0) {
            m_text[m_length++] = '.';
            AppendNumber(conv.precision);
        }
        while (*size)
            m_text[m_length++] = *size++;
        m_text[m_length++] = conversion;
        m_text[m_length] = '\0';
    }
    const char* c_str() const { return m_text; }

  private:
    // Collects digits in reverse and copies them back in order. The do-while makes 0 give "0".
    // Callers pass only non-negative values.
    void AppendNumber(int value)
    {
        char digits[12];
        int count = 0;
        do {
            digits[count++] = static_cast<char>('0' + value % 10);
            value /= 10;
        } while (value > 0);
        while (count > 0)
            m_text[m_length++] = digits[--count];
    }

    char m_text[48];
    size_t m_length = 0;
};

// Runs snprintf in the "C" locale and appends its output.
template <class T> void AppendPrintf(std::wstring& out, const char* format, T value)
{
    // uselocale changes only this thread's locale. The previous one is restored at the end, so a
    // '.' decimal point never leaks into other code.
    locale_t previous = uselocale(ClassicLocale());
    char small[128];
    int length = std::snprintf(small, sizeof small, format, value);
    // snprintf returns the length it needed, without the NUL. At 128 or more the output was cut,
    // so it is formatted again into a buffer of exactly that size. A negative result appends
    // nothing.
    if (length >= static_cast<int>(sizeof small)) {
        std::string large(static_cast<size_t>(length) + 1, '\0');
        std::snprintf(large.data(), large.size(), format, value);
        // Each byte becomes one wide character.
        out.append(large.begin(), large.begin() + length);
    } else if (length > 0) {
        out.append(small, small + length);
    }
    uselocale(previous);
}

void Pad(std::wstring& out, std::wstring_view text, const Conversion& conv)
{
    // Width 6 with "abc" gives 3 spaces: before the text normally, after it with '-'. The '0' flag
    // is not applied here.
    size_t fill =
        conv.width > 0 && static_cast<size_t>(conv.width) > text.size() ? conv.width - text.size() : 0;
    if (!conv.leftAlign)
        out.append(fill, L' ');
    out.append(text);
    if (conv.leftAlign)
        out.append(fill, L' ');
}

void AppendString(std::wstring& out, const FormatArg& arg, const Conversion& conv)
{
    std::wstring decoded;
    std::wstring_view text;
    // AppendConversion lets a Pointer reach this point only when its value is 0, so a null
    // argument prints "(null)".
    if (arg.kind() == FormatArg::Kind::Pointer && arg.integer() == 0) {
        text = L"(null)";
    } else if (arg.kind() == FormatArg::Kind::NarrowString) {
        // Narrow text is decoded from UTF-8 first, so the precision below counts wide characters,
        // not bytes.
        decoded = Utf8::Decode(arg.narrow());
        text = decoded;
    } else {
        text = arg.wide();
    }
    // "%.2s" with "hello" gives "he".
    if (conv.precision >= 0 && text.size() > static_cast<size_t>(conv.precision))
        text = text.substr(0, conv.precision);
    Pad(out, text, conv);
}

void AppendInteger(std::wstring& out, const FormatArg& arg, const Conversion& conv)
{
    wchar_t c = conv.type;
    bool isSignedConversion = c == L'd' || c == L'i';
    uint64_t bits = arg.integer();
    // Narrowing modifiers cut the value as the C run time would.
    unsigned size = conv.size == 'h' ? 2u : conv.size == 'H' ? 1u : arg.size();
    bool narrowed = size < arg.size();
    // Sizes of 8 skip the mask, since shifting by 64 bits would be undefined.
    if (size < 8) {
        uint64_t mask = (uint64_t{1} << (size * 8)) - 1;
        bits &= mask;
        // An unsigned source that is not narrowed is never treated as negative: a uint8_t of 200
        // under %d prints 200.
        bool negative = (arg.isSigned() || narrowed) && (bits >> (size * 8 - 1)) & 1;
        if (isSignedConversion && negative)
            bits |= ~mask;
    }
    bool printSigned = isSignedConversion && (arg.isSigned() || narrowed);
    // The fast path covers a bare %d, %i or %u. Its 24 chars hold the 20 digits of a 64-bit value
    // plus a sign.
    if (conv.flags.empty() && conv.width < 0 && conv.precision < 0 && (isSignedConversion || c == L'u')) {
        char digits[24];
        auto end = printSigned ? std::to_chars(digits, digits + sizeof digits, static_cast<int64_t>(bits)).ptr
                               : std::to_chars(digits, digits + sizeof digits, bits).ptr;
        out.append(digits, end);
        return;
    }
    // The "ll" length matches the long long handed to snprintf. A signed conversion of an unsigned
    // value prints as 'u'. 'o', 'x' and 'X' keep their letter.
    if (printSigned)
        AppendPrintf(out, NumberFormat(conv, "ll", 'd').c_str(), static_cast<long long>(bits));
    else
        AppendPrintf(out, NumberFormat(conv, "ll", isSignedConversion ? 'u' : static_cast<char>(c)).c_str(),
                     static_cast<unsigned long long>(bits));
}

// %f, %e and %g without flags or width, through to_chars, which is specified
// to give what printf gives in the "C" locale, only faster.
bool AppendPlainFloat(std::wstring& out, double value, const Conversion& conv)
{
    // False sends the value on to snprintf, which handles flags, width and %a/%A.
    if (!conv.flags.empty() || conv.width >= 0)
        return false;
    wchar_t c = conv.type;
    std::chars_format style = c == L'f' || c == L'F'   ? std::chars_format::fixed
                              : c == L'e' || c == L'E' ? std::chars_format::scientific
                              : c == L'g' || c == L'G' ? std::chars_format::general
                                                       : std::chars_format::hex;
    if (style == std::chars_format::hex)
        return false;
    char digits[400];
    auto [end, error] =
        std::to_chars(digits, digits + sizeof digits, value, style, conv.precision < 0 ? 6 : conv.precision);
    // A result that does not fit in 400 chars (a large fixed value with a big precision) falls
    // back to snprintf.
    if (error != std::errc())
        return false;
    bool upper = c == L'F' || c == L'E' || c == L'G';
    for (char* p = digits; p < end; ++p)
        out.push_back(static_cast<wchar_t>(upper && *p >= 'a' && *p <= 'z' ? *p - 32 : *p));
    return true;
}

void AppendCharacter(std::wstring& out, const FormatArg& arg, const Conversion& conv)
{
    // The integer is taken as one wide character. For %C and %hc (size 'n') only its low byte
    // counts, read unsigned, so 0xE9 gives U+00E9 and not a sign-extended value.
    wchar_t c = static_cast<wchar_t>(arg.integer());
    if (conv.size == 'n')
        c = static_cast<wchar_t>(static_cast<unsigned char>(arg.integer()));
    Pad(out, std::wstring_view(&c, 1), conv);
}

// Formats one conversion; false when the argument does not fit it.
bool AppendConversion(std::wstring& out, const FormatArg& arg, const Conversion& conv)
{
    using Kind = FormatArg::Kind;
    // Each false return leaves the conversion to be copied literally by Append.
    switch (conv.type) {
    case L's':
    case L'S':
    case L'Z':
        // A string conversion takes only wide text, narrow text, or a null pointer.
        if (arg.kind() == Kind::Integer || arg.kind() == Kind::Float)
            return false;
        if (arg.kind() == Kind::Pointer && arg.integer() != 0)
            return false;
        AppendString(out, arg, conv);
        return true;
    case L'c':
    case L'C':
        if (arg.kind() != Kind::Integer)
            return false;
        AppendCharacter(out, arg, conv);
        return true;
    case L'd':
    case L'i':
    case L'u':
    case L'o':
    case L'x':
    case L'X':
        if (arg.kind() != Kind::Integer)
            return false;
        AppendInteger(out, arg, conv);
        return true;
    case L'f':
    case L'F':
    case L'e':
    case L'E':
    case L'g':
    case L'G':
    case L'a':
    case L'A': {
        double value;
        // Integer arguments are accepted and turned into double by their signedness, so -1 prints
        // as -1.000000.
        if (arg.kind() == Kind::Float)
            value = arg.floating();
        else if (arg.kind() == Kind::Integer)
            value = arg.isSigned() ? static_cast<double>(static_cast<int64_t>(arg.integer()))
                                   : static_cast<double>(arg.integer());
        else
            return false;
        if (!AppendPlainFloat(out, value, conv))
            AppendPrintf(out, NumberFormat(conv, "", static_cast<char>(conv.type)).c_str(), value);
        return true;
    }
    case L'p':
        if (arg.kind() != Kind::Pointer && arg.kind() != Kind::Integer)
            return false;
        // %p always prints 16 uppercase hex digits and ignores the flags, width and precision.
        AppendPrintf(out, "%016llX", static_cast<unsigned long long>(arg.integer()));
        return true;
    default:
        return false;
    }
}

// Advances i past every digit and clamps at kMaxWidth: "99999999" gives 65536.
int ReadNumber(std::wstring_view format, size_t& i)
{
    long long value = 0;
    while (i < format.size() && format[i] >= L'0' && format[i] <= L'9') {
        value = value * 10 + (format[i++] - L'0');
        if (value > kMaxWidth)
            value = kMaxWidth;
    }
    return static_cast<int>(value);
}

// Reads a '*' width or precision from the arguments.
bool TakeStar(std::span<const FormatArg> args, size_t& next, int& value)
{
    // '*' needs an Integer argument; anything else makes the conversion unusable. The value is
    // clamped to ±kMaxWidth.
    if (next >= args.size() || args[next].kind() != FormatArg::Kind::Integer)
        return false;
    int64_t v = static_cast<int64_t>(args[next++].integer());
    value = static_cast<int>(v < -kMaxWidth ? -kMaxWidth : v > kMaxWidth ? kMaxWidth : v);
    return true;
}

// Only h and hh (and 'n', set later) change the output. The other modifiers are consumed and
// stored as 'l' or 'w', and the output ignores them because each argument carries its own size and
// kind.
void ReadSize(std::wstring_view format, size_t& i, Conversion& conv)
{
    auto at = [&](size_t k) { return i + k < format.size() ? format[i + k] : L'\0'; };
    wchar_t c = at(0);
    if (c == L'h') {
        conv.size = at(1) == L'h' ? 'H' : 'h';
        i += conv.size == 'H' ? 2 : 1;
    } else if (c == L'l') {
        conv.size = 'l';
        i += at(1) == L'l' ? 2 : 1;
    } else if (c == L'w') {
        conv.size = 'w';
        ++i;
    } else if (c == L'I') {
        conv.size = 'l';
        // "I64" and "I32" take three chars; a bare 'I' takes one.
        i += (at(1) == L'6' && at(2) == L'4') || (at(1) == L'3' && at(2) == L'2') ? 3 : 1;
    } else if (c == L'L' || c == L'z' || c == L'j' || c == L't') {
        conv.size = 'l';
        ++i;
    }
}

} // namespace

void Formatter::Append(std::wstring& out, std::wstring_view format, std::span<const FormatArg> args)
{
    // next is the index of the next unused argument, shared by '*' and the conversions.
    size_t next = 0;
    size_t i = 0;
    while (i < format.size()) {
        size_t percent = format.find(L'%', i);
        if (percent == std::wstring_view::npos) {
            out.append(format.substr(i));
            return;
        }
        out.append(format.substr(i, percent - i));
        i = percent + 1;
        // "%%" prints one '%' and takes no argument.
        if (i < format.size() && format[i] == L'%') {
            out.push_back(L'%');
            ++i;
            continue;
        }
        Conversion conv;
        bool usable = true;
        while (i < format.size() && std::wstring_view(L"-+ #0").find(format[i]) != std::wstring_view::npos) {
            if (format[i] == L'-')
                conv.leftAlign = true;
            conv.flags.push_back(static_cast<char>(format[i++]));
        }
        if (i < format.size() && format[i] == L'*') {
            ++i;
            usable = TakeStar(args, next, conv.width);
            // A negative '*' width means left alignment, as in printf: -5 becomes the '-' flag and
            // width 5.
            if (conv.width < 0) {
                conv.leftAlign = true;
                conv.flags.push_back('-');
                conv.width = -conv.width;
            }
        } else if (i < format.size() && format[i] >= L'0' && format[i] <= L'9') {
            conv.width = ReadNumber(format, i);
        }
        if (i < format.size() && format[i] == L'.') {
            ++i;
            // A '.' with no digits means precision 0.
            conv.precision = 0;
            if (i < format.size() && format[i] == L'*') {
                ++i;
                // usable stays false when the width's '*' already failed.
                usable = TakeStar(args, next, conv.precision) && usable;
            } else {
                conv.precision = ReadNumber(format, i);
            }
        }
        ReadSize(format, i, conv);
        // A conversion cut off at the end of the format is copied verbatim from its '%'.
        if (i >= format.size()) {
            out.append(format.substr(percent));
            return;
        }
        conv.type = format[i++];
        // %S, %C, %hs and %hc are the narrow forms.
        if (conv.type == L'S' || conv.type == L'C')
            conv.size = 'n';
        if (conv.size == 'h' && (conv.type == L's' || conv.type == L'c'))
            conv.size = 'n';
        // The text of a failed conversion is copied as written. An argument that is present but of
        // the wrong kind is still used up, so later conversions keep their positions. "%d %s" with
        // (L"x", L"y") gives "%d y".
        if (!usable || next >= args.size() || !AppendConversion(out, args[next], conv)) {
            out.append(format.substr(percent, i - percent));
            if (usable && next < args.size())
                ++next;
            continue;
        }
        ++next;
    }
}

std::wstring Formatter::Format(std::wstring_view format, std::span<const FormatArg> args)
{
    std::wstring out;
    // Reserves the format's length plus 16 characters per argument, a guess that avoids most
    // regrowth.
    out.reserve(format.size() + 16 * args.size());
    Append(out, format, args);
    return out;
}
