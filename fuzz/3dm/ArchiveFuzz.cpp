// Reads arbitrary bytes as a 3DM archive; a model that reads is audited and,
// for inputs of fuzzing size, written in every version and read back.
#include <cstdint>
#include <cstdlib>

#include "opennurbs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ONX_Model model;
    if (!model.Read(data, size))
        return 0;
    model.Audit(false, nullptr, nullptr, nullptr);
    if (size > (1u << 20))
        return 0; // large genuine seeds: reading them is the test
    for (int version = 2; version <= 4; ++version) {
        const std::string bytes = model.WriteToBuffer(version);
        if (bytes.empty())
            continue; // a model with invalid objects is refused
        ONX_Model copy;
        if (!copy.Read(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()))
            std::abort(); // what we write must read back
    }
    return 0;
}
