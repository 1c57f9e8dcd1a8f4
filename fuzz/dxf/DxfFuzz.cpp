// Reads arbitrary bytes as a DXF drawing file into a fresh database, opened
// by path like any drawing: the reader must answer with a drawing or an
// error, never crash or hang. The same bytes split into groups on worker
// threads, in small windows and in one that the workers make entities of
// ahead of the reader, must give the same drawing, warnings or error.
// A drawing it reads is written again, and the reader must take what the
// writer wrote.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "../common/MemoryFile.h"
#include "AcDbDatabase.h"
#include "DxfDrawingReader.h"
#include "DxfDrawingWriter.h"
#include "Utf8.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const CString path = fuzz::MemoryFile(data, size);
    if (path.IsEmpty())
        return 0;
    AcDbDatabase db;
    const DxfDrawingReader::Result result = DxfDrawingReader::readFile(db, Utf8::Encode(path.str()));
    // The bytes split into groups in windows on worker threads, as a large
    // file is, must read the same: in windows of a few bytes, and in one
    // window whose entities the workers all make ahead of the reader.
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::string written = result.ok ? DxfDrawingWriter::writeText(db) : std::string();
    for (const std::size_t window : {size % 13 + 1, size + 1}) {
        AcDbDatabase split;
        const DxfDrawingReader::Result splitResult = DxfDrawingReader::readText(split, text, window);
        if (splitResult.ok != result.ok || splitResult.error != result.error ||
            splitResult.warnings != result.warnings)
            std::abort();
        if (result.ok && DxfDrawingWriter::writeText(split) != written)
            std::abort();
    }
    if (!result.ok)
        return 0;
    AcDbDatabase again;
    if (!DxfDrawingReader::readText(again, written).ok)
        std::abort();
    return 0;
}
