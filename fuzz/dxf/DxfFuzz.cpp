// Reads arbitrary bytes as a DXF drawing into a fresh database: the reader
// must answer with a drawing or an error, never crash or hang.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "AcDbDatabase.h"
#include "DxfDrawingReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    AcDbDatabase db;
    DxfDrawingReader::readText(db, std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
