#include "ObjLine.h"

#include <charconv>
#include <string>

#include "KorGeoUtils.h"

ON_3dPoint ObjLine::VertexPoint(std::string_view line)
{
    double xyz[3] = {0.0, 0.0, 0.0};
    size_t pos = 0;
    NextWord(line, pos); // the keyword
    const char* end = line.data() + line.size();
    for (double& value : xyz) {
        while (pos < line.size() && IsBlank(line[pos]))
            ++pos;
        const char* first = line.data() + pos;
        // scanf takes one '+' sign, from_chars none.
        if (end - first > 1 && first[0] == '+' && first[1] != '-' && first[1] != '+')
            ++first;
        const auto [next, ec] = std::from_chars(first, end, value, std::chars_format::general);
        if (next == first)
            break;
        // Beyond the range of a double: infinity or zero as strtod gives them.
        if (ec == std::errc::result_out_of_range)
            value = KorGeoUtils::StringToDouble(std::wstring(first, next).c_str());
        pos = size_t(next - line.data());
    }
    return ON_3dPoint(xyz[0], xyz[1], xyz[2]);
}
