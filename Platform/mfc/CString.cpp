/*
 * Implements CString over a std::wstring with forgiving rules: null text reads as empty,
 * out-of-range indexes and counts are clamped or rejected rather than faulting, and searches
 * return -1 when nothing is found. Modifiers change the string in place and return it, or a count,
 * so calls chain. Narrow text goes through Utf8 and formatting through Formatter.
 */
#include "CString.h"

#include "CrtString.h"
#include "Formatter.h"
#include "Utf8.h"

#include <algorithm>
#include <cwchar>

namespace {

constexpr std::wstring_view kWhiteSpace = L" \t\n\v\f\r";

wchar_t AsciiLower(wchar_t c)
{
    // Only A to Z are mapped, 32 apart in ASCII; every other character, including non-ASCII
    // letters, passes unchanged.
    return c >= L'A' && c <= L'Z' ? static_cast<wchar_t>(c + 32) : c;
}

wchar_t AsciiUpper(wchar_t c)
{
    return c >= L'a' && c <= L'z' ? static_cast<wchar_t>(c - 32) : c;
}

int Sign(long long value)
{
    // Reduces a compare result to -1, 0 or 1, since std::wstring::compare may return any
    // magnitude.
    return value < 0 ? -1 : value > 0 ? 1 : 0;
}

std::wstring_view View(const wchar_t* text)
{
    return text ? std::wstring_view(text) : std::wstring_view();
}

} // namespace

CString::CString(const wchar_t* text, int length)
{
    // A null text or a length of zero or less leaves the string empty.
    if (text && length > 0)
        m_text.assign(text, static_cast<size_t>(length));
}

CString::CString(const char* text)
{
    if (text)
        m_text = Utf8::Decode(text);
}

CString& CString::operator=(const wchar_t* text)
{
    m_text = View(text);
    return *this;
}

CString& CString::operator=(const char* text)
{
    m_text = text ? Utf8::Decode(text) : std::wstring();
    return *this;
}

CString& CString::operator=(wchar_t c)
{
    m_text.assign(1, c);
    return *this;
}

wchar_t CString::GetAt(int index) const
{
    return index >= 0 && index < GetLength() ? m_text[static_cast<size_t>(index)] : L'\0';
}

void CString::SetAt(int index, wchar_t c)
{
    if (index >= 0 && index < GetLength())
        m_text[static_cast<size_t>(index)] = c;
}

int CString::Compare(const wchar_t* other) const
{
    return Sign(m_text.compare(View(other)));
}

int CString::CompareNoCase(const wchar_t* other) const
{
    return _wcsicmp(m_text.c_str(), other);
}

CString CString::Mid(int first) const
{
    return Mid(first, GetLength());
}

CString CString::Mid(int first, int count) const
{
    // Clamps rather than fails: on abcdef, Mid(-2, 3) starts at 0 and gives abc, Mid(4, 10) gives
    // ef, and a start at or past the end gives an empty string.
    first = std::max(first, 0);
    count = std::max(count, 0);
    if (first >= GetLength())
        return CString();
    return CString(m_text.substr(static_cast<size_t>(first), static_cast<size_t>(count)));
}

CString CString::Left(int count) const
{
    return Mid(0, count);
}

CString CString::Right(int count) const
{
    // Right(10) on abc gives abc, and Right(-1) gives an empty string.
    count = std::clamp(count, 0, GetLength());
    return CString(m_text.substr(m_text.size() - static_cast<size_t>(count)));
}

int CString::Find(wchar_t c, int start) const
{
    // A start equal to the length is rejected here, while the substring form below accepts it, so
    // an empty substring is found at the end.
    if (start < 0 || start >= GetLength())
        return -1;
    size_t at = m_text.find(c, static_cast<size_t>(start));
    return at == std::wstring::npos ? -1 : static_cast<int>(at);
}

int CString::Find(const wchar_t* sub, int start) const
{
    if (!sub || start < 0 || start > GetLength())
        return -1;
    size_t at = m_text.find(sub, static_cast<size_t>(start));
    return at == std::wstring::npos ? -1 : static_cast<int>(at);
}

int CString::ReverseFind(wchar_t c) const
{
    size_t at = m_text.rfind(c);
    return at == std::wstring::npos ? -1 : static_cast<int>(at);
}

int CString::FindOneOf(const wchar_t* set) const
{
    size_t at = m_text.find_first_of(View(set));
    // A null or empty set finds nothing and returns -1.
    return set && *set && at != std::wstring::npos ? static_cast<int>(at) : -1;
}

CString& CString::Trim()
{
    return TrimRight().TrimLeft();
}

CString& CString::Trim(wchar_t c)
{
    return TrimRight(c).TrimLeft(c);
}

CString& CString::Trim(const wchar_t* set)
{
    return TrimRight(set).TrimLeft(set);
}

CString& CString::TrimLeft()
{
    // When every character is whitespace, find_first_not_of gives npos, and min with the size
    // erases the whole string.
    m_text.erase(0, std::min(m_text.find_first_not_of(kWhiteSpace), m_text.size()));
    return *this;
}

CString& CString::TrimLeft(wchar_t c)
{
    m_text.erase(0, std::min(m_text.find_first_not_of(c), m_text.size()));
    return *this;
}

CString& CString::TrimLeft(const wchar_t* set)
{
    m_text.erase(0, std::min(m_text.find_first_not_of(View(set)), m_text.size()));
    return *this;
}

CString& CString::TrimRight()
{
    size_t last = m_text.find_last_not_of(kWhiteSpace);
    // npos means only whitespace was left, so erase(0) empties the string.
    m_text.erase(last == std::wstring::npos ? 0 : last + 1);
    return *this;
}

CString& CString::TrimRight(wchar_t c)
{
    size_t last = m_text.find_last_not_of(c);
    m_text.erase(last == std::wstring::npos ? 0 : last + 1);
    return *this;
}

CString& CString::TrimRight(const wchar_t* set)
{
    size_t last = m_text.find_last_not_of(View(set));
    m_text.erase(last == std::wstring::npos ? 0 : last + 1);
    return *this;
}

CString& CString::MakeUpper()
{
    std::transform(m_text.begin(), m_text.end(), m_text.begin(), AsciiUpper);
    return *this;
}

CString& CString::MakeLower()
{
    std::transform(m_text.begin(), m_text.end(), m_text.begin(), AsciiLower);
    return *this;
}

int CString::Replace(wchar_t oldChar, wchar_t newChar)
{
    int count = 0;
    for (wchar_t& c : m_text) {
        if (c == oldChar) {
            c = newChar;
            ++count;
        }
    }
    return count;
}

int CString::Replace(const wchar_t* oldText, const wchar_t* newText)
{
    std::wstring_view from = View(oldText), to = View(newText);
    if (from.empty())
        return 0;
    std::wstring result;
    int count = 0;
    size_t start = 0;
    // Matches do not overlap: replacing aa with b in aaa gives ba and a count of 1.
    for (size_t at; (at = m_text.find(from, start)) != std::wstring::npos; start = at + from.size()) {
        result.append(m_text, start, at - start).append(to);
        ++count;
    }
    // With no match the string is left as it was rather than rebuilt.
    if (count) {
        result.append(m_text, start);
        m_text.swap(result);
    }
    return count;
}

int CString::Remove(wchar_t c)
{
    size_t before = m_text.size();
    std::erase(m_text, c);
    return static_cast<int>(before - m_text.size());
}

int CString::Insert(int index, wchar_t c)
{
    return Insert(index, std::wstring(1, c).c_str());
}

int CString::Insert(int index, const wchar_t* text)
{
    // The index is clamped, so Insert(99, x) on ab appends and returns 3, the new length.
    size_t at = static_cast<size_t>(std::clamp(index, 0, GetLength()));
    m_text.insert(at, View(text));
    return GetLength();
}

int CString::Delete(int index, int count)
{
    // erase stops the count at the end, so Delete(1, 10) on abc leaves a; an index out of range
    // changes nothing.
    if (index >= 0 && count > 0 && index < GetLength())
        m_text.erase(static_cast<size_t>(index), static_cast<size_t>(count));
    return GetLength();
}

void CString::FormatV(const wchar_t* format, FormatArgList args)
{
    // The braced argument list reaches Formatter as a span; FormatV replaces the text, while
    // AppendFormatV below keeps it and adds the result.
    m_text = Formatter::Format(View(format), std::span<const FormatArg>(args.begin(), args.size()));
}

void CString::AppendFormatV(const wchar_t* format, FormatArgList args)
{
    Formatter::Append(m_text, View(format), std::span<const FormatArg>(args.begin(), args.size()));
}

wchar_t* CString::GetBuffer(int minLength)
{
    // The string only ever grows here; the added characters are NULs, which lets ReleaseBuffer(-1)
    // find where the writer stopped.
    if (minLength > GetLength())
        m_text.resize(static_cast<size_t>(minLength));
    return m_text.data();
}

void CString::ReleaseBuffer(int newLength)
{
    if (newLength < 0)
        newLength = static_cast<int>(wcsnlen(m_text.c_str(), m_text.size()));
    // The new length is capped at the current one, so ReleaseBuffer never lengthens the string.
    m_text.resize(static_cast<size_t>(std::min(newLength, GetLength())));
}

CString& CString::operator+=(const CString& other)
{
    m_text += other.m_text;
    return *this;
}

CString& CString::operator+=(const wchar_t* text)
{
    m_text += View(text);
    return *this;
}

CString& CString::operator+=(wchar_t c)
{
    m_text += c;
    return *this;
}

CString operator+(const CString& a, const CString& b)
{
    return CString(a.m_text + b.m_text);
}

CString operator+(const CString& a, const wchar_t* b)
{
    CString result(a);
    return result += b;
}

CString operator+(const wchar_t* a, const CString& b)
{
    CString result(a);
    return result += b;
}

CString operator+(const CString& a, wchar_t b)
{
    CString result(a);
    return result += b;
}

CString operator+(wchar_t a, const CString& b)
{
    CString result(a);
    return result += b;
}
