/*
 * Implements a wide string over one std::wstring, treating null pointers as empty text. It also
 * converts to and from UTF-8. Invalid input in either direction becomes U+FFFD instead of failing,
 * so a conversion always yields a string.
 */
#include "ON_wString.h"

#include <cstring>
#include <cwctype>

// A null pointer gives an empty string.
ON_wString::ON_wString(const wchar_t* s) : m_s(s ? s : L"") {}

ON_wString::ON_wString(const wchar_t* s, int length)
{
    Append(s, length);
}

ON_wString::ON_wString(const char* s)
{
    // A null pointer leaves the string empty; otherwise the bytes up to the first zero byte are
    // decoded as UTF-8.
    if (s)
        *this = FromUtf8(s, std::strlen(s));
}

// A negative or zero repeat gives an empty string.
ON_wString::ON_wString(wchar_t c, int repeat) : m_s(size_t(repeat > 0 ? repeat : 0), c) {}

void ON_wString::Append(const wchar_t* s, int length)
{
    if (s && length > 0)
        m_s.append(s, size_t(length));
}

ON_wString& ON_wString::operator+=(const ON_wString& s)
{
    m_s += s.m_s;
    return *this;
}

ON_wString& ON_wString::operator+=(const wchar_t* s)
{
    if (s)
        m_s += s;
    return *this;
}

ON_wString& ON_wString::operator+=(wchar_t c)
{
    m_s += c;
    return *this;
}

ON_wString ON_wString::operator+(const ON_wString& s) const
{
    ON_wString r(*this);
    r += s;
    return r;
}

int ON_wString::Compare(const wchar_t* s) const
{
    const int c = m_s.compare(s ? s : L"");
    // Normalizes the sign from std::wstring::compare to -1, 0 or 1.
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

int ON_wString::CompareNoCase(const wchar_t* s) const
{
    if (!s)
        s = L"";
    const wchar_t* a = m_s.c_str();
    // Walks both zero-terminated strings and stops at the first lowercased mismatch or at a shared
    // terminator, so text after an embedded zero in m_s is not compared.
    for (;; ++a, ++s) {
        const wint_t ca = std::towlower(wint_t(*a));
        const wint_t cb = std::towlower(wint_t(*s));
        if (ca != cb)
            return ca < cb ? -1 : 1;
        if (ca == 0)
            return 0;
    }
}

std::string ON_wString::ToUtf8() const
{
    std::string out;
    out.reserve(m_s.size());
    for (wchar_t wc : m_s) {
        uint32_t c = uint32_t(wc);
        // Values above 0x10FFFF or in the surrogate range are written as U+FFFD. Example: U+00E9
        // gives 0xC3 0xA9.
        if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
            c = 0xFFFD;
        if (c < 0x80) {
            out += char(c);
        } else if (c < 0x800) {
            out += char(0xC0 | c >> 6);
            out += char(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += char(0xE0 | c >> 12);
            out += char(0x80 | (c >> 6 & 0x3F));
            out += char(0x80 | (c & 0x3F));
        } else {
            out += char(0xF0 | c >> 18);
            out += char(0x80 | (c >> 12 & 0x3F));
            out += char(0x80 | (c >> 6 & 0x3F));
            out += char(0x80 | (c & 0x3F));
        }
    }
    return out;
}

ON_wString ON_wString::FromUtf8(const char* s, size_t length)
{
    ON_wString r;
    r.m_s.reserve(length);
    const unsigned char* p = reinterpret_cast<const unsigned char*>(s);
    const unsigned char* end = p + length;
    while (p < end) {
        const unsigned char lead = *p++;
        // The lead byte sets how many continuation bytes follow: C2-DF one, E0-EF two, F0-F4
        // three. Bytes 80-C1 get zero, and F5-FF fail the test below.
        int more = lead >= 0xF0 && lead < 0xF5 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC2 && lead < 0xE0 ? 1 : 0;
        if (lead < 0x80 || more == 0 || lead >= 0xF5) {
            r.m_s += lead < 0x80 ? wchar_t(lead) : wchar_t(0xFFFD);
            continue;
        }
        // The mask keeps the lead byte's payload bits: 0x1F, 0x0F or 0x07 for one, two or three
        // continuation bytes.
        uint32_t c = lead & (0x3F >> more);
        const unsigned char* q = p;
        for (; more > 0 && q < end && (*q & 0xC0) == 0x80; --more)
            c = c << 6 | (*q++ & 0x3F);
        // Example: E2 82 AC builds 0x20AC. Two-byte overlongs cannot reach this point, because
        // leads C0 and C1 were already rejected.
        const bool overlong = (q - p == 2 && c < 0x800) || (q - p == 3 && c < 0x10000);
        if (more != 0 || overlong || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
            r.m_s += wchar_t(0xFFFD);
            // Skips only the bytes read so far, so a byte that stopped the loop is read again as a
            // new lead.
            p = q;
            continue;
        }
        r.m_s += wchar_t(c);
        p = q;
    }
    return r;
}
