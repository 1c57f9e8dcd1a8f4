#include "DemTokenReader.h"

#include <charconv>
#include <cstring>
#include <limits>

#include "KorGeoUtils.h"
#include "TextPieceReader.h"
#include "mfc.h"

namespace {

constexpr size_t kChunk = 64 * 1024;

} // namespace

DemTokenReader::DemTokenReader(FILE* file) : m_file(file), m_data(kChunk) {}

bool DemTokenReader::Refill()
{
    const size_t kept = m_end - m_pos;
    std::memmove(m_data.data(), m_data.data() + m_pos, kept);
    m_offset += m_pos;
    m_pos = 0;
    m_end = kept;
    // A token longer than the buffer makes it grow.
    if (m_data.size() - m_end < kChunk / 2)
        m_data.resize(m_data.size() * 2);
    const size_t got = fread(m_data.data() + m_end, 1, m_data.size() - m_end, m_file);
    m_end += got;
    return got > 0;
}

bool DemTokenReader::Next(std::string_view& token)
{
    if (m_unread) {
        m_unread = false;
        token = m_last;
        return m_lastSeparated;
    }
    m_lastSeparated = Read(m_last);
    token = m_last;
    return m_lastSeparated;
}

bool DemTokenReader::Read(std::string_view& token)
{
    for (;;) {
        while (m_pos < m_end && !IsTokenChar(static_cast<unsigned char>(m_data[m_pos])))
            ++m_pos;
        if (m_pos < m_end)
            break;
        if (!Refill()) {
            token = {};
            return false;
        }
    }
    size_t end = m_pos;
    for (;;) {
        while (end < m_end && IsTokenChar(static_cast<unsigned char>(m_data[end])))
            ++end;
        if (end < m_end)
            break;
        const size_t length = end - m_pos;
        if (!Refill()) {
            token = std::string_view(m_data.data() + m_pos, length);
            m_pos = m_end;
            return false;
        }
        end = m_pos + length;
    }
    token = std::string_view(m_data.data() + m_pos, end - m_pos);
    m_pos = end + 1; // the separator is consumed
    return true;
}

const wchar_t* DemTokenReader::NextWide()
{
    std::string_view token;
    Next(token);
    m_wide.assign(token.begin(), token.end());
    return m_wide.c_str();
}

int DemTokenReader::NextInt()
{
    return _wtoi(NextWide());
}

bool DemTokenReader::NextValue(double& value)
{
    std::string_view token;
    Next(token);
    if (token.empty())
        return false;
    Unread();
    value = NextDouble();
    return true;
}

double DemTokenReader::NextDouble()
{
    // A token that is one plain decimal number, the usual case, is read in
    // place; from_chars rounds as StringToDouble does. Anything else (text
    // after the number, 'D' exponents, values beyond a double) goes the
    // general way.
    std::string_view token;
    Next(token);
    const char* first = token.data();
    const char* last = first + token.size();
    const bool plus = first != last && *first == '+';
    first += plus ? 1 : 0;
    const char* lead = !plus && first != last && *first == '-' ? first + 1 : first;
    if (lead != last && ((*lead >= '0' && *lead <= '9') || *lead == '.')) {
        double value;
        const auto [end, ec] = std::from_chars(first, last, value, std::chars_format::general);
        if (end == last && ec == std::errc())
            return value;
    }
    // Grids written from floating-point rasters mark cells without data as
    // "nan"; they stay without data rather than reading as 0.
    if (TextPieceReader::IsKeyword(std::string_view(lead, last - lead), "nan"))
        return std::numeric_limits<double>::quiet_NaN();
    m_wide.assign(token.begin(), token.end());
    return KorGeoUtils::StringToDouble(m_wide.c_str());
}
