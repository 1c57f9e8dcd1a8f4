// Splits arbitrary bytes into DXF groups twice: in one window, and in small
// windows scanned ahead on worker threads. Both must give the same groups,
// line numbers and ending (the same error, or the end at the same line).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "DxfGroupReader.h"

namespace {

std::vector<std::string> Groups(DxfGroupReader&& reader)
{
    std::vector<std::string> out;
    try {
        DxfGroup g;
        while (reader.next(g))
            out.push_back(std::to_string(g.line) + " " + std::to_string(g.code) + " " + std::string(g.value));
        out.push_back("end " + std::to_string(reader.line()));
    } catch (const DxfError& e) {
        out.push_back(e.what());
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::size_t window = size % 13 + 1;
    if (Groups(DxfGroupReader(text, size + 1, 0)) != Groups(DxfGroupReader(text, window, 2)))
        std::abort();
    return 0;
}
