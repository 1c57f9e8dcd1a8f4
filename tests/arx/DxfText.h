// DXF text for tests, written compactly as "code value" pairs separated by
// " / " or line ends; pair i starts on line 2i + 1.
#pragma once

#include <string>

inline std::string Dxf(const std::string& pairs)
{
    std::string text;
    std::size_t pos = 0;
    while (pos < pairs.size()) {
        std::size_t end = std::min(pairs.find(" / ", pos), pairs.find('\n', pos));
        end = std::min(end, pairs.size());
        const std::string pair = pairs.substr(pos, end - pos);
        pos = end + (end < pairs.size() && pairs[end] == ' ' ? 3 : 1);
        if (pair.empty())
            continue;
        const std::size_t space = pair.find(' ');
        text +=
            pair.substr(0, space) + "\n" + (space == std::string::npos ? "" : pair.substr(space + 1)) + "\n";
    }
    return text;
}
