/*
 * Declares a wide string that wraps one std::wstring and keeps no other state.
 */
#pragma once

#include <string>

// Growable wide string (wchar_t, UTF-32 on Linux).
class ON_wString
{
  public:
    ON_wString() = default;
    // The conversion is implicit, and a null pointer gives an empty string.
    ON_wString(const wchar_t* s);
    ON_wString(const wchar_t* s, int length);
    // Narrow text is taken as UTF-8.
    ON_wString(const char* s);
    ON_wString(wchar_t c, int repeat);

    int Length() const { return int(m_s.size()); }
    bool IsEmpty() const { return m_s.empty(); }
    bool IsNotEmpty() const { return !m_s.empty(); }
    // Empty keeps the storage; Destroy releases it.
    void Empty() { m_s.clear(); }
    void Destroy() { std::wstring().swap(m_s); }

    const wchar_t* Array() const { return m_s.c_str(); }
    // As with c_str, the pointer stays valid only until the string next changes.
    operator const wchar_t*() const { return m_s.c_str(); }
    wchar_t& operator[](int i) { return m_s[size_t(i)]; }
    wchar_t operator[](int i) const { return m_s[size_t(i)]; }

    void Append(const wchar_t* s, int length);
    ON_wString& operator+=(const ON_wString& s);
    ON_wString& operator+=(const wchar_t* s);
    ON_wString& operator+=(wchar_t c);
    ON_wString operator+(const ON_wString& s) const;

    int Compare(const wchar_t* s) const;
    int CompareNoCase(const wchar_t* s) const;
    bool operator==(const ON_wString& s) const { return m_s == s.m_s; }
    bool operator==(const wchar_t* s) const { return Compare(s) == 0; }
    // Orders by raw wchar_t values and is case-sensitive, unlike CompareNoCase.
    bool operator<(const ON_wString& s) const { return m_s < s.m_s; }

    // Lossless conversions for text files and archives.
    std::string ToUtf8() const;
    // length counts bytes, so embedded zero bytes are decoded too.
    static ON_wString FromUtf8(const char* s, size_t length);

    const std::wstring& StdString() const { return m_s; }

  private:
    std::wstring m_s;
};
