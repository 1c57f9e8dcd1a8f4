// Reads ACIS data (SAB when it starts with a binary file's name, else SAT
// text) into a body and meshes it at a resolution taken from the last byte.
// Whatever the bytes, the data is refused with a reason or every triangle
// names points of its mesh, and nothing hangs.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "AcisBodyReader.h"
#include "AcisFaceter.h"
#include "AcisRecords.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    // 3 to 34 points around a circle.
    const int n = 3 + data[size - 1] % 32;
    const std::span<const std::uint8_t> bytes(data, size - 1);
    const std::string_view text(reinterpret_cast<const char*>(data), size - 1);
    std::string error;
    const bool binary = text.starts_with("ACIS BinaryFile") || text.starts_with("ASM BinaryFile");
    std::optional<AcisRecords> records =
        binary ? AcisRecords::fromSab(bytes, error) : AcisRecords::fromSat(text, error);
    if (!records)
        return error.empty() ? (std::abort(), 0) : 0;
    std::optional<AcisBody> body = AcisBodyReader::read(*records, error);
    if (!body)
        return error.empty() ? (std::abort(), 0) : 0;
    std::optional<std::vector<AcisFaceter::Mesh>> meshes = AcisFaceter::facet(*body, n, error);
    if (!meshes)
        return error.empty() ? (std::abort(), 0) : 0;
    for (const AcisFaceter::Mesh& mesh : *meshes)
        for (const std::array<int, 3>& t : mesh.triangles)
            for (int corner : t)
                if (corner < 0 || static_cast<std::size_t>(corner) >= mesh.points.size())
                    std::abort();
    return 0;
}
