#include "DxfGroup.h"

#include <charconv>
#include <cmath>
#include <string>

#include "DxfError.h"

namespace {

// True when the whole text is one number.
template <typename T, typename... Base> bool parseWhole(std::string_view s, T& out, Base... base)
{
    const char* end = s.data() + s.size();
    auto [ptr, ec] = std::from_chars(s.data(), end, out, base...);
    return !s.empty() && ec == std::errc() && ptr == end;
}

// from_chars does not take a leading plus sign; DXF writers sometimes emit one.
std::string_view numberText(std::string_view s)
{
    if (s.size() > 1 && s.front() == '+')
        s.remove_prefix(1);
    return s;
}

// Integers up to this size have a double of their own.
constexpr long long kExact = 1ll << 53;

// Reads the forms drawing files write numbers in, "-12" and "-12.375" with
// at most 18 digits, at once; false for any other text. An integer of up to
// 2^53 divided by a power of ten up to 10^22, both exact doubles, rounds to
// the nearest double as reading the text does.
bool readPlain(std::string_view s, double& real, long long& integer, bool& isInteger)
{
    static constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                         1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                         1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    std::size_t i = s.size() > 1 && s[0] == '-' ? 1 : 0;
    const bool negative = i == 1;
    unsigned long long digits = 0;
    std::size_t count = 0, fraction = 0;
    const std::size_t whole = i;
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i, ++count)
        digits = digits * 10 + unsigned(s[i] - '0');
    if (i == whole)
        return false;
    isInteger = i == s.size();
    if (!isInteger) {
        if (s[i] != '.' || i + 1 == s.size())
            return false;
        for (++i; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i, ++count, ++fraction)
            digits = digits * 10 + unsigned(s[i] - '0');
        if (i != s.size())
            return false;
    }
    if (count > 18 || digits > static_cast<unsigned long long>(kExact) || fraction > 22)
        return false;
    integer = negative ? -static_cast<long long>(digits) : static_cast<long long>(digits);
    real = fraction == 0 ? static_cast<double>(digits) : static_cast<double>(digits) / kPowers[fraction];
    if (negative)
        real = -real;
    return true;
}

[[noreturn]] void badValue(const DxfGroup& g, const char* kind)
{
    throw DxfError(g.line, "group " + std::to_string(g.code) + " needs " + kind + ", found \"" +
                               std::string(g.value.substr(0, 40)) + "\"");
}

} // namespace

void DxfGroup::readNumber()
{
    m_numberRead = true;
    m_isReal = m_isExactInteger = false;
    const std::string_view s = numberText(value);
    const char first = s.empty() ? '\0' : s.front();
    if (!(first >= '0' && first <= '9') && first != '-' && first != '.')
        return;
    long long integer = 0;
    bool isInteger = false;
    if (readPlain(s, m_real, integer, isInteger)) {
        m_isReal = true;
        m_isExactInteger = isInteger;
        return;
    }
    if (parseWhole(s, integer)) {
        // An integer is a real too; its double is the nearest one, as
        // reading the text as a real would give, zero keeping its sign.
        m_isReal = true;
        m_real = integer == 0 && first == '-' ? -0.0 : static_cast<double>(integer);
        m_isExactInteger = integer >= -kExact && integer <= kExact;
        return;
    }
    m_isReal = parseWhole(s, m_real) && std::isfinite(m_real);
}

double DxfGroup::real() const
{
    if (!m_numberRead) {
        DxfGroup read = *this;
        read.readNumber();
        return read.real();
    }
    if (!m_isReal)
        badValue(*this, "a finite number");
    return m_real;
}

long long DxfGroup::integer() const
{
    if (m_numberRead && m_isExactInteger)
        return static_cast<long long>(m_real);
    long long v = 0;
    if (!parseWhole(numberText(value), v))
        badValue(*this, "an integer");
    return v;
}

unsigned long long DxfGroup::hex() const
{
    unsigned long long v = 0;
    if (!parseWhole(value, v, 16))
        badValue(*this, "a hexadecimal number");
    return v;
}
