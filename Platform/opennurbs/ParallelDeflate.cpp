#include "ParallelDeflate.h"

#include <algorithm>
#include <atomic>
#include <system_error>
#include <thread>
#include <vector>
#include <zlib.h>

namespace {

// How far back deflate looks for a match.
constexpr size_t kWindowSize = 32 * 1024;

// A raw deflate stream (no zlib header or check value), reused from piece to
// piece by one thread.
class PieceDeflater
{
  public:
    PieceDeflater()
    {
        m_ready = deflateInit2(&m_stream, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8,
                               Z_DEFAULT_STRATEGY) == Z_OK;
    }
    ~PieceDeflater()
    {
        if (m_ready)
            deflateEnd(&m_stream);
    }
    PieceDeflater(const PieceDeflater&) = delete;
    PieceDeflater& operator=(const PieceDeflater&) = delete;

    // Deflates bytes [begin, end) of data, primed with the window before
    // begin; the last piece ends the stream, the others end on a byte
    // boundary.
    bool Deflate(const Bytef* data, size_t begin, size_t end, bool last, std::string& out)
    {
        if (!m_ready || deflateReset(&m_stream) != Z_OK)
            return false;
        const size_t primed = std::min(begin, kWindowSize);
        if (primed > 0 && deflateSetDictionary(&m_stream, data + begin - primed, uInt(primed)) != Z_OK)
            return false;
        // Room for the worst case, plus the empty stored block of the flush.
        out.resize(deflateBound(&m_stream, uLong(end - begin)) + 16);
        m_stream.next_in = const_cast<Bytef*>(data + begin);
        m_stream.avail_in = uInt(end - begin);
        m_stream.next_out = reinterpret_cast<Bytef*>(out.data());
        m_stream.avail_out = uInt(out.size());
        const int result = deflate(&m_stream, last ? Z_FINISH : Z_SYNC_FLUSH);
        // A flush that filled the room may not be complete.
        const bool done = last ? result == Z_STREAM_END : result == Z_OK && m_stream.avail_out > 0;
        out.resize(m_stream.total_out);
        return done && m_stream.avail_in == 0;
    }

  private:
    z_stream m_stream{};
    bool m_ready = false;
};

// Threads beside the caller for that many pieces: one fewer than the cores,
// one fewer than the pieces.
size_t HelperCount(size_t pieces)
{
    const unsigned cores = std::thread::hardware_concurrency();
    return std::min<size_t>(cores > 1 ? cores - 1 : 0, pieces - 1);
}

void AppendBigEndian(std::string& out, uLong value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(char((value >> shift) & 0xFF));
}

} // namespace

bool ParallelDeflate::Compress(const void* data, size_t size, std::string& out)
{
    const auto* bytes = static_cast<const Bytef*>(data);
    const size_t pieces = std::max<size_t>(1, (size + kPieceSize - 1) / kPieceSize);
    if (pieces == 1) {
        uLongf compressedSize = compressBound(uLong(size));
        out.resize(compressedSize);
        if (compress2(reinterpret_cast<Bytef*>(out.data()), &compressedSize, bytes, uLong(size),
                      Z_BEST_COMPRESSION) != Z_OK)
            return false;
        out.resize(compressedSize);
        return true;
    }

    std::vector<std::string> deflated(pieces);
    std::vector<uLong> sums(pieces);
    std::atomic<size_t> next{0};
    std::atomic<bool> failed{false};
    const auto work = [&] {
        PieceDeflater deflater;
        for (size_t i = next++; i < pieces; i = next++) {
            const size_t begin = i * kPieceSize, end = std::min(size, begin + kPieceSize);
            if (!deflater.Deflate(bytes, begin, end, i + 1 == pieces, deflated[i]))
                failed = true;
            sums[i] = adler32_z(adler32(0, nullptr, 0), bytes + begin, end - begin);
        }
    };
    // A process out of threads gets those that started (perhaps none), and
    // the caller deflates the rest.
    std::vector<std::thread> helpers;
    try {
        for (size_t i = HelperCount(pieces); i > 0; --i)
            helpers.emplace_back(work);
    } catch (const std::system_error&) {
    }
    work();
    for (std::thread& helper : helpers)
        helper.join();
    if (failed)
        return false;

    size_t total = 6;
    for (const std::string& piece : deflated)
        total += piece.size();
    out.clear();
    out.reserve(total);
    out += "\x78\xDA"; // deflate, 32 KiB window, best compression
    uLong sum = sums[0];
    for (size_t i = 0; i < pieces; ++i) {
        out += deflated[i];
        std::string().swap(deflated[i]);
        if (i > 0)
            sum = adler32_combine(sum, sums[i], z_off_t(std::min(kPieceSize, size - i * kPieceSize)));
    }
    AppendBigEndian(out, sum);
    return true;
}
