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

[[noreturn]] void badValue(const DxfGroup& g, const char* kind)
{
    throw DxfError(g.line, "group " + std::to_string(g.code) + " needs " + kind + ", found \"" +
                               std::string(g.value.substr(0, 40)) + "\"");
}

} // namespace

void DxfGroup::readNumber()
{
    m_isReal = m_isExactInteger = false;
    const std::string_view s = numberText(value);
    const char first = s.empty() ? '\0' : s.front();
    if (!(first >= '0' && first <= '9') && first != '-' && first != '.')
        return;
    long long integer = 0;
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
    if (!m_isReal)
        badValue(*this, "a finite number");
    return m_real;
}

long long DxfGroup::integer() const
{
    if (m_isExactInteger)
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
