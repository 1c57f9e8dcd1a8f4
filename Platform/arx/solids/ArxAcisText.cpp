/*
 * Converts modeler data between drawing-file groups and plain text or bytes. fromGroups joins the
 * unscrambled text of groups 1 and 3 into lines. toGroups splits text into scrambled groups of at
 * most 255 characters. isSat recognises SAT text by its leading digit, and sabFromGroups decodes
 * hexadecimal 310 groups into SAB bytes, shortened to group 94's count.
 */
#include "ArxAcisText.h"

#include "ArxPrimitiveText.h"
#include "DxfEntityGroups.h"

namespace {

// Groups of text hold at most this many characters.
constexpr std::size_t kGroupText = 255;

// The value of one hexadecimal digit of either case, or -1, which sabFromGroups treats as bad
// data.
int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

} // namespace

std::string ArxAcisText::fromGroups(const DxfEntityGroups& groups)
{
    std::string text;
    bool first = true;
    for (const DxfGroup& g : groups.groups()) {
        // Each group 1 starts a new line, so a '\n' goes before every group 1 except the first; a
        // group 3 extends the current line, and all other codes are skipped.
        if (g.code == 1) {
            if (!first)
                text += '\n';
            first = false;
        } else if (g.code != 3) {
            continue;
        }
        text += ArxPrimitiveText::unscrambled(g.value);
    }
    return text;
}

std::vector<std::pair<int, std::string>> ArxAcisText::toGroups(std::string_view text)
{
    std::vector<std::pair<int, std::string>> groups;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        // The last line needs no newline. For "a\n" the loop ends after "a", giving no empty final
        // group, while the blank line in "a\n\nb" still gives a group 1 with empty text.
        if (end == std::string_view::npos)
            end = text.size();
        const std::string scrambled = ArxPrimitiveText::scrambled(text.substr(start, end - start));
        // Cut between whole scrambled characters ("^ " is one).
        int code = 1;
        std::size_t at = 0;
        // The do-while emits at least one group per line, even when the line is empty.
        do {
            std::size_t cut = std::min(scrambled.size(), at + kGroupText);
            // Example: a 300-character scrambled line gives groups of 255 and 45, but if the 255th
            // character is '^' the cut moves back one, giving 254 and 46, so a two-character
            // escape is not split. The cut > at + 1 test keeps each group at least one character
            // long, so the loop always advances.
            if (cut < scrambled.size() && cut > at + 1 && scrambled[cut - 1] == '^')
                --cut;
            groups.emplace_back(code, scrambled.substr(at, cut - at));
            code = 3;
            at = cut;
        } while (at < scrambled.size());
        start = end + 1;
    }
    return groups;
}

bool ArxAcisText::isSat(std::string_view text)
{
    // Leading spaces, tabs and line ends are skipped, so an empty or all-blank text is not SAT.
    const std::size_t at = text.find_first_not_of(" \t\r\n");
    return at != std::string_view::npos && text[at] >= '0' && text[at] <= '9';
}

std::optional<std::vector<std::uint8_t>> ArxAcisText::sabFromGroups(const DxfEntityGroups& record,
                                                                    std::string& error)
{
    std::vector<std::uint8_t> data;
    for (const DxfGroup& g : record.groups()) {
        if (g.code != 310)
            continue;
        // Each byte takes two digits, so a group of odd length fails the whole record.
        if (g.value.size() % 2 != 0) {
            error = "line " + std::to_string(g.line) + ": odd number of hexadecimal digits";
            return std::nullopt;
        }
        for (std::size_t i = 0; i < g.value.size(); i += 2) {
            const int high = HexDigit(g.value[i]), low = HexDigit(g.value[i + 1]);
            if (high < 0 || low < 0) {
                error = "line " + std::to_string(g.line) + ": not hexadecimal data";
                return std::nullopt;
            }
            data.push_back(static_cast<std::uint8_t>(high * 16 + low));
        }
    }
    // Group 94 only ever shortens the data: a negative count, or one at or above the decoded size,
    // keeps every byte. Example: 10 bytes decoded with 94 = 6 keeps the first 6.
    if (const DxfGroup* size = record.find(94)) {
        const long long count = size->integer();
        if (count >= 0 && static_cast<unsigned long long>(count) < data.size())
            data.resize(static_cast<std::size_t>(count));
    }
    return data;
}
