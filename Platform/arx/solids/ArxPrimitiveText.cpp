/*
 * Splits primitive text into blank-separated words and comma-separated numbers, compares keywords
 * without regard to case, and converts between plain and scrambled text. A reader takes words
 * first and then numbers from each word; appendNumbers writes numbers in the form that numbers
 * reads back.
 */
#include "ArxPrimitiveText.h"

#include <charconv>
#include <cmath>

namespace {

// Empty parts are kept: "1,,2" gives three parts with an empty middle one, a trailing comma gives
// an empty last part, and empty text gives one empty part, which numbers then rejects.
std::vector<std::string_view> split(std::string_view text, char separator)
{
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    // The <= lets the loop take the empty part after a final separator before start passes the
    // end.
    while (start <= text.size()) {
        std::size_t end = text.find(separator, start);
        if (end == std::string_view::npos)
            end = text.size();
        parts.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

} // namespace

std::vector<std::string_view> ArxPrimitiveText::words(std::string_view text)
{
    std::vector<std::string_view> parts;
    std::size_t i = 0;
    // Runs of spaces and tabs are skipped, so leading, trailing and doubled blanks make no empty
    // words.
    while (i < text.size()) {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
            ++i;
        const std::size_t start = i;
        while (i < text.size() && text[i] != ' ' && text[i] != '\t')
            ++i;
        if (i > start)
            parts.push_back(text.substr(start, i - start));
    }
    return parts;
}

bool ArxPrimitiveText::numbers(std::string_view text, double* out, std::size_t count)
{
    const std::vector<std::string_view> parts = split(text, ',');
    if (parts.size() != count)
        return false;
    for (std::size_t i = 0; i < count; ++i) {
        const char* end = parts[i].data() + parts[i].size();
        // from_chars takes no leading blank or plus sign, next != end rejects trailing characters,
        // and isfinite turns away infinities and NaN.
        const auto [next, ec] = std::from_chars(parts[i].data(), end, out[i]);
        if (ec != std::errc() || next != end || !std::isfinite(out[i]))
            return false;
    }
    return true;
}

bool ArxPrimitiveText::sameWord(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if ((a[i] & ~0x20) != (b[i] & ~0x20))
            return false;
    return true;
}

std::string ArxPrimitiveText::unscrambled(std::string_view text)
{
    std::string plain;
    plain.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == ' ') {
            plain += ' ';
        } else if (c == '^') {
            plain += 'A';
            // A '^' stands for 'A' and swallows the one space after it, the pair that scrambled
            // writes; any other space is kept as is.
            i += i + 1 < text.size() && text[i + 1] == ' ';
        } else {
            plain += static_cast<char>(159 - c);
        }
    }
    return plain;
}

std::string ArxPrimitiveText::scrambled(std::string_view text)
{
    std::string out;
    out.reserve(text.size() + 8);
    for (char c : text) {
        if (c == ' ')
            out += ' ';
        else if (c == 'A')
            out += "^ ";
        else
            out += static_cast<char>(159 - static_cast<unsigned char>(c));
    }
    return out;
}

void ArxPrimitiveText::appendNumbers(std::string& out, const double* values, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i) {
        if (i > 0)
            out += ',';
        char digits[32];
        // Thirty-two characters hold any double's shortest form, so to_chars does not run out of
        // room here; ptr marks the end of the digits.
        out.append(digits, std::to_chars(digits, digits + sizeof digits, values[i]).ptr);
    }
}
