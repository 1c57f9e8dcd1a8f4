// Reads arbitrary bytes as a DXF drawing file into a fresh database, opened
// by path like any drawing: the reader must answer with a drawing or an
// error, never crash or hang. A drawing it reads is written again, and the
// reader must take what the writer wrote.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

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
    if (!DxfDrawingReader::readFile(db, Utf8::Encode(path.str())).ok)
        return 0;
    const std::string written = DxfDrawingWriter::writeText(db);
    AcDbDatabase again;
    if (!DxfDrawingReader::readText(again, written).ok)
        std::abort();
    return 0;
}
