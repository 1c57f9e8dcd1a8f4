// Small STL files built in memory for the reader and writer tests.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace stlfixture {

// One ASCII facet over the three corners, written as text.
inline std::string AsciiFacet(const std::string& a, const std::string& b, const std::string& c)
{
    return "  facet normal 0 0 1\n    outer loop\n      vertex " + a + "\n      vertex " + b +
           "\n      vertex " + c + "\n    endloop\n  endfacet\n";
}

inline void PutLe32(std::string& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out += char((v >> (8 * i)) & 0xff);
}

// A binary STL file: the given 80-byte header (padded with zeros), the
// declared count and the facets' corners (9 floats per facet).
inline std::string Binary(const std::string& header, uint32_t declared, const std::vector<float>& corners)
{
    std::string out = header.substr(0, 80);
    out.resize(80, '\0');
    PutLe32(out, declared);
    for (size_t i = 0; i < corners.size(); i += 9) {
        PutLe32(out, 0);
        PutLe32(out, 0);
        PutLe32(out, 0);
        for (size_t k = 0; k < 9; ++k) {
            uint32_t bits;
            std::memcpy(&bits, &corners[i + k], 4);
            PutLe32(out, bits);
        }
        out += std::string(2, '\0');
    }
    return out;
}

} // namespace stlfixture
