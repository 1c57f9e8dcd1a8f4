/*
 * Splits DXF text into groups and gives each DxfGroup its numeric readings. next() reads a code
 * line, checks it with groupCode, then reads the value line, passing over 999 comments and keeping
 * the group in m_last so pushBack() can replay it. The numeric accessors parse the trimmed value
 * again on each call and throw DxfError naming the code's line when the whole value is not one
 * number.
 */
#include "DxfGroupReader.h"

#include <charconv>
#include <cmath>

namespace {

// Spaces and tabs go from both ends, a CR only from the back: " 8 \r" gives "8".
std::string_view trimmed(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

// from_chars does not take a leading plus sign; DXF writers sometimes emit one.
std::string_view numberText(std::string_view s)
{
    // Only one plus is dropped: "+12" becomes "12", while a lone "+" is kept and then fails to
    // parse.
    if (s.size() > 1 && s.front() == '+')
        s.remove_prefix(1);
    return s;
}

// True when the whole text is one number.
template <typename T, typename... Base> bool parseWhole(std::string_view s, T& out, Base... base)
{
    const char* end = s.data() + s.size();
    // Because ptr must reach end, "12abc" fails even though it starts with a number.
    auto [ptr, ec] = std::from_chars(s.data(), end, out, base...);
    return !s.empty() && ec == std::errc() && ptr == end;
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

// A group code line: blanks, at most nine digits, blanks; -1 for anything else.
int groupCode(std::string_view line)
{
    // Example: " 10\r" gives 10, and "1 0" gives -1 because the scan stops at the blank before
    // reaching the end.
    std::size_t i = 0;
    while (i < line.size() && isBlank(line[i]))
        ++i;
    const std::size_t first = i;
    int code = 0;
    for (; i < line.size() && line[i] >= '0' && line[i] <= '9'; ++i)
        code = code * 10 + (line[i] - '0');
    const std::size_t digits = i - first;
    while (i < line.size() && (isBlank(line[i]) || line[i] == '\r'))
        ++i;
    // Nine digits at most keep code * 10 within int, so 999999999 is the largest code and a tenth
    // digit gives -1.
    return digits > 0 && digits <= 9 && i == line.size() ? code : -1;
}

[[noreturn]] void badValue(const DxfGroup& g, const char* kind)
{
    throw DxfError(g.line, "group " + std::to_string(g.code) + " needs " + kind + ", found \"" +
                               std::string(g.value.substr(0, 40)) + "\"");
}

} // namespace

DxfError::DxfError(std::size_t line, const std::string& what)
    : std::runtime_error("line " + std::to_string(line) + ": " + what), m_line(line)
{
}

double DxfGroup::real() const
{
    double v = 0.0;
    // Texts such as "inf" or "nan" parse, so isfinite keeps them out; a value too large for a
    // double fails in parseWhole.
    if (!parseWhole(numberText(value), v) || !std::isfinite(v))
        badValue(*this, "a finite number");
    return v;
}

long long DxfGroup::integer() const
{
    long long v = 0;
    // Decimal only: "1.0" throws because the parse stops at the point.
    if (!parseWhole(numberText(value), v))
        badValue(*this, "an integer");
    return v;
}

unsigned long long DxfGroup::hex() const
{
    unsigned long long v = 0;
    // There is no numberText step here: "1F" gives 31, while "+1F" and "0x1F" fail.
    if (!parseWhole(value, v, 16))
        badValue(*this, "a hexadecimal number");
    return v;
}

DxfGroupReader::DxfGroupReader(std::string_view text) : m_text(text)
{
    // A byte-order mark before the first code is not part of it.
    if (m_text.substr(0, 3) == "\xEF\xBB\xBF")
        m_pos = 3;
}

bool DxfGroupReader::next(DxfGroup& group)
{
    // A pushed-back group is handed out without reading, and m_last stays as it was.
    if (m_pushedBack) {
        m_pushedBack = false;
        group = m_last;
        return true;
    }
    for (;;) {
        std::string_view codeLine;
        if (!readLine(codeLine))
            return false;
        // Taken before the value line is read, because readLine advances m_line.
        const std::size_t codeLineNo = m_line;
        const int code = groupCode(codeLine);
        if (code < 0) {
            // Only a blank code line that ends the text counts as the end; a blank line anywhere
            // else throws.
            if (trimmed(codeLine).empty() && m_pos >= m_text.size())
                return false; // a final empty line after EOF
            throw DxfError(codeLineNo,
                           "expected a group code, found \"" + std::string(codeLine.substr(0, 40)) + "\"");
        }
        std::string_view value;
        if (!readLine(value))
            throw DxfError(codeLineNo, "group " + std::to_string(code) + " has no value line");
        // The comment's value line has already been read, so the loop stays on code lines.
        if (code == 999)
            continue;
        // The value is a view into m_text, so the group lasts only as long as the text does.
        m_last = DxfGroup{code, trimmed(value), codeLineNo};
        group = m_last;
        return true;
    }
}

void DxfGroupReader::pushBack()
{
    // Only one group can be pending, so calling this twice still replays m_last only once.
    m_pushedBack = true;
}
