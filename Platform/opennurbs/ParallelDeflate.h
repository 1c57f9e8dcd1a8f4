// Deflates a large buffer on several threads into one zlib stream at best
// compression, as compress2 at Z_BEST_COMPRESSION would frame it (header
// 78 DA, adler32 of the whole buffer at the end).
//
// The buffer is cut into pieces of a fixed size, so the bytes written do not
// depend on the number of cores. Each piece after the first is primed with
// the 32 KiB before it, so matches still reach back across the cut and the
// stream is about as small as a serial one. Every piece but the last ends on
// a byte boundary (a sync flush), and the pieces join into one valid deflate
// stream that any inflater reads. A buffer of one piece gives compress2's
// very bytes.
#pragma once

#include <cstddef>
#include <string>

class ParallelDeflate
{
  public:
    // The zlib stream of size bytes at data in out; false when zlib fails.
    static bool Compress(const void* data, size_t size, std::string& out);

    // Bytes per piece.
    static constexpr size_t kPieceSize = 128 * 1024;
};
