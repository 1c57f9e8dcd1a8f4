// Modeler data as drawing files keep it. Up to release 2010 it is text in
// groups 1 (a line each) and 3 (the rest of a long line), every character
// but the space scrambled (see ArxPrimitiveText); from release 2013 it is
// SAB binary in hexadecimal 310 groups of an ACDSDATA record.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class DxfEntityGroups;

class ArxAcisText
{
  public:
    // The plain text of an entity's groups 1 and 3, lines joined by '\n'.
    static std::string fromGroups(const DxfEntityGroups& groups);
    // The groups that hold a text: a group 1 per line, scrambled, with
    // group 3 continuing a line too long for one group.
    static std::vector<std::pair<int, std::string>> toGroups(std::string_view text);
    // Whether the text is SAT data (it starts with a version number).
    static bool isSat(std::string_view text);
    // The bytes of an ACDSDATA record's 310 groups (as many as its group 94
    // counts), or nothing with the reason in error.
    static std::optional<std::vector<std::uint8_t>> sabFromGroups(const DxfEntityGroups& record,
                                                                  std::string& error);
};
