// The string and number functions of the Windows C run time, independent of
// the process locale, and bounded scanning and printing.
#pragma once

#include "CString.h"
#include "FormatArg.h"
#include "WinTypes.h"

#include <algorithm>
#include <cstdint>
#include <cwchar>
#include <initializer_list>
#include <span>
#include <string_view>

// Leading blanks, an optional sign and decimal digits; 0 without a number.
// Out-of-range values saturate at the type's limits, as on Windows.
int _wtoi(const wchar_t* text);
LONG _wtol(const wchar_t* text);
int64_t _wtoi64(const wchar_t* text);
// Leading decimal number ('.' always); 0 without one.
double _wtof(const wchar_t* text);
int _wcsicmp(const wchar_t* a, const wchar_t* b);
int _wcsnicmp(const wchar_t* a, const wchar_t* b, size_t count);

// The two-argument Windows form: a null text continues the previous one
// (per thread).
wchar_t* wcstok(wchar_t* text, const wchar_t* delimiters);

namespace kor {

// Formats into count characters at buffer, always terminated, never past the
// end; the length written, or -1 when the text had to be cut.
int FormatInto(wchar_t* buffer, size_t count, const wchar_t* format, FormatArgList args);

template <class... Args>
int swprintf(wchar_t* buffer, size_t count, const wchar_t* format, const Args&... args)
{
    return FormatInto(buffer, count, format, {FormatArg(args)...});
}

} // namespace kor

// The Windows forms without a size, bounded by the array they are given.
template <size_t N, class... Args>
int _swprintf(wchar_t (&buffer)[N], const wchar_t* format, const Args&... args)
{
    int length = kor::FormatInto(buffer, N, format, {FormatArg(args)...});
    return length < 0 ? static_cast<int>(N - 1) : length;
}
template <size_t N, class... Args>
int swprintf_s(wchar_t (&buffer)[N], const wchar_t* format, const Args&... args)
{
    return _swprintf(buffer, format, args...);
}

// One target of a scan: a numeric or a bounded text target.
class ScanTarget
{
  public:
    enum class Kind { Int, Long, LongLong, UInt, Float, Double, Text, String };
    ScanTarget(int* p) : m_kind(Kind::Int), m_pointer(p) {}
    ScanTarget(long* p) : m_kind(Kind::Long), m_pointer(p) {}
    ScanTarget(long long* p) : m_kind(Kind::LongLong), m_pointer(p) {}
    ScanTarget(unsigned* p) : m_kind(Kind::UInt), m_pointer(p) {}
    ScanTarget(float* p) : m_kind(Kind::Float), m_pointer(p) {}
    ScanTarget(double* p) : m_kind(Kind::Double), m_pointer(p) {}
    template <size_t N>
    ScanTarget(wchar_t (&buffer)[N]) : m_kind(Kind::Text), m_pointer(buffer), m_capacity(N)
    {
    }
    ScanTarget(CString* p) : m_kind(Kind::String), m_pointer(p) {}

    Kind kind() const { return m_kind; }
    void* pointer() const { return m_pointer; }
    size_t capacity() const { return m_capacity; }

  private:
    Kind m_kind;
    void* m_pointer;
    size_t m_capacity = 0;
};

namespace kor {

// swscanf with the Windows meaning of %s (a wide word) for the conversions
// %s, %d, %i, %u, %f/%e/%g (float), %lf (double), %ld, %lld, with widths and
// '*' suppression; numbers read locale-independently. A text target is a
// wchar_t array (never written past its end: a longer word is cut there and
// the rest skipped, as with a width) or a CString*. Returns the count of
// fields assigned, or EOF when the input ends before the first conversion.
int vswscanf(const wchar_t* text, const wchar_t* format, std::span<ScanTarget> targets);

template <class... Targets> int swscanf(const wchar_t* text, const wchar_t* format, Targets&&... targets)
{
    ScanTarget list[] = {ScanTarget(targets)..., ScanTarget(static_cast<int*>(nullptr))};
    return vswscanf(text, format, std::span<ScanTarget>(list, sizeof...(Targets)));
}

} // namespace kor
