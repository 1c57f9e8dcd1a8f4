// Reads arbitrary bytes as a DXF drawing into a fresh database: the reader
// must answer with a drawing or an error, never crash or hang. A drawing it
// reads is written again, and the reader must take what the writer wrote.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "AcDbDatabase.h"
#include "DxfDrawingReader.h"
#include "DxfDrawingWriter.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    AcDbDatabase db;
    if (!DxfDrawingReader::readText(db, std::string_view(reinterpret_cast<const char*>(data), size)).ok)
        return 0;
    const std::string written = DxfDrawingWriter::writeText(db);
    AcDbDatabase again;
    if (!DxfDrawingReader::readText(again, written).ok)
        std::abort();
    return 0;
}
