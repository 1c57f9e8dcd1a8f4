// Reads arbitrary bytes as an RP file, as they stand (a 3MF package or a
// sealed envelope, opened with the password "pw") or, after a leading 'S',
// sealed first so that the package reader sees what decryption gives. Also
// reads them as a binary STL source.
#include <cstdint>
#include <vector>

#include "BinaryStl.h"
#include "RpConverter.h"
#include "RpEnvelope.h"
#include "ToolkitError.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<uint8_t> bytes(data, data + size);
    if (size > 0 && data[0] == 'S')
        bytes = RpEnvelope::Seal(std::vector<uint8_t>(data + 1, data + size), "pw", 1, 8);
    try {
        RpConverter::ReadRp(bytes, "pw");
    } catch (const ToolkitError&) {
    }
    std::vector<float> triangles;
    BinaryStl::Parse(bytes, triangles);
    return 0;
}
