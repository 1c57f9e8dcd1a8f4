// One argument of a printf-style format, captured with its type so the
// formatter never reads a value as something it is not.
#pragma once

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>

// Records which Kind the value is and fills only the fields for that kind. The string kinds keep
// views, not copies, so the text must outlive the argument.
class FormatArg
{
  public:
    enum class Kind { Integer, Float, WideString, NarrowString, Pointer };

    template <class T>
    requires std::is_integral_v<T> FormatArg(T value)
        : m_kind(Kind::Integer), m_size(sizeof(T)), m_signed(std::is_signed_v<T>)
    {
        // The value is widened through a 64-bit type of its own signedness. An int8_t of -1
        // becomes all ones, a uint8_t of 255 becomes 0xFF, and m_size keeps 1 either way.
        m_integer = static_cast<uint64_t>(
            static_cast<std::conditional_t<std::is_signed_v<T>, int64_t, uint64_t>>(value));
    }
    // An enum formats as its underlying integer, taking that type's size and signedness.
    template <class T>
    requires std::is_enum_v<T> FormatArg(T value) : FormatArg(static_cast<std::underlying_type_t<T>>(value))
    {
    }
    template <std::floating_point T>
    FormatArg(T value) : m_kind(Kind::Float), m_float(static_cast<double>(value))
    {
    }
    // A null wide pointer becomes a Pointer with integer 0. The formatter prints that as "(null)"
    // under %s instead of reading through it.
    FormatArg(const wchar_t* text) : m_kind(text ? Kind::WideString : Kind::Pointer)
    {
        if (text)
            m_wide = text;
    }
    FormatArg(wchar_t* text) : FormatArg(static_cast<const wchar_t*>(text)) {}
    FormatArg(std::wstring_view text) : m_kind(Kind::WideString), m_wide(text) {}
    FormatArg(const std::wstring& text) : m_kind(Kind::WideString), m_wide(text) {}
    FormatArg(const char* text) : m_kind(text ? Kind::NarrowString : Kind::Pointer)
    {
        if (text)
            m_narrow = text;
    }
    FormatArg(char* text) : FormatArg(static_cast<const char*>(text)) {}
    FormatArg(std::string_view text) : m_kind(Kind::NarrowString), m_narrow(text) {}
    FormatArg(const std::string& text) : m_kind(Kind::NarrowString), m_narrow(text) {}
    // String classes of this layer (CString): their text, embedded NULs included.
    template <class S>
    requires requires(const S& s)
    {
        {
            s.GetString()
            } -> std::convertible_to<const wchar_t*>;
        {
            s.GetLength()
            } -> std::convertible_to<int>;
    }
    FormatArg(const S& text)
        : m_kind(Kind::WideString), m_wide(text.GetString(), static_cast<size_t>(text.GetLength()))
    {
    }
    // The address is kept as an integer with size sizeof(void*). A null pointer gives integer 0,
    // like a null string pointer.
    FormatArg(const void* pointer) : m_kind(Kind::Pointer), m_integer(reinterpret_cast<uintptr_t>(pointer)) {}
    // Same result as a null string pointer: a Pointer of value 0.
    FormatArg(std::nullptr_t) : m_kind(Kind::Pointer) {}

    Kind kind() const { return m_kind; }
    // Integers: the bits sign- or zero-extended to 64, the source size and signedness.
    uint64_t integer() const { return m_integer; }
    unsigned size() const { return m_size; }
    bool isSigned() const { return m_signed; }
    double floating() const { return m_float; }
    std::wstring_view wide() const { return m_wide; }
    std::string_view narrow() const { return m_narrow; }

  private:
    Kind m_kind;
    // Integers overwrite this default; the other kinds leave it as it is.
    unsigned m_size = sizeof(void*);
    bool m_signed = false;
    uint64_t m_integer = 0;
    double m_float = 0;
    std::wstring_view m_wide;
    std::string_view m_narrow;
};

using FormatArgList = std::initializer_list<FormatArg>;
