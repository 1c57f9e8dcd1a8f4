#include "DxfGroupWriter.h"

#include <charconv>
#include <cmath>

#include "Utf8.h"

void DxfGroupWriter::code(int code)
{
    // Codes right-aligned in three columns, as drawing programs write them.
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, code).ptr;
    const std::size_t length = static_cast<std::size_t>(end - digits);
    if (length < 3)
        m_out.append(3 - length, ' ');
    m_out.append(digits, length);
    m_out += '\n';
}

void DxfGroupWriter::text(int code, std::string_view value)
{
    this->code(code);
    // A line end inside a value would split the group.
    for (char c : value)
        m_out += c == '\n' || c == '\r' ? ' ' : c;
    m_out += '\n';
}

void DxfGroupWriter::text(int code, std::wstring_view value)
{
    text(code, Utf8::Encode(value));
}

void DxfGroupWriter::integer(int code, long long value)
{
    this->code(code);
    char digits[24];
    m_out.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
    m_out += '\n';
}

void DxfGroupWriter::real(int code, double value)
{
    this->code(code);
    // No DXF reader takes "inf" or "nan": such a value is written as 0.
    if (!std::isfinite(value))
        value = 0.0;
    char digits[32];
    m_out.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
    m_out += '\n';
}

void DxfGroupWriter::point(int code, const AcGePoint3d& p)
{
    real(code, p.x);
    real(code + 10, p.y);
    real(code + 20, p.z);
}

void DxfGroupWriter::vector(int code, const AcGeVector3d& v)
{
    real(code, v.x);
    real(code + 10, v.y);
    real(code + 20, v.z);
}

void DxfGroupWriter::handle(int code, Adesk::UInt64 value)
{
    this->code(code);
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value, 16).ptr;
    for (char* c = digits; c != end; ++c)
        m_out += static_cast<char>(*c >= 'a' ? *c - 'a' + 'A' : *c);
    m_out += '\n';
}
