#include "DemTokenReader.h"

#include <charconv>
#include <limits>

#include "KorGeoUtils.h"
#include "TextPieceReader.h"
#include "mfc.h"

DemTokenReader::DemTokenReader(FILE* file) : m_bytes(file) {}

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
    size_t pos = m_bytes.Pos();
    for (;;) {
        const char* data = m_bytes.Data();
        const size_t end = m_bytes.End();
        while (pos < end && !IsTokenChar(static_cast<unsigned char>(data[pos])))
            ++pos;
        m_bytes.SetPos(pos);
        if (pos < end)
            break;
        if (!m_bytes.Refill()) {
            token = {};
            return false;
        }
        pos = 0;
    }
    size_t end = pos;
    for (;;) {
        const char* data = m_bytes.Data();
        const size_t held = m_bytes.End();
        while (end < held && IsTokenChar(static_cast<unsigned char>(data[end])))
            ++end;
        if (end < held)
            break;
        const size_t length = end - m_bytes.Pos();
        if (!m_bytes.Refill()) {
            token = std::string_view(m_bytes.Data() + m_bytes.Pos(), length);
            m_bytes.SetPos(m_bytes.End());
            return false;
        }
        end = length;
    }
    token = std::string_view(m_bytes.Data() + m_bytes.Pos(), end - m_bytes.Pos());
    m_bytes.SetPos(end + 1); // the separator is consumed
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
