// Writes DXF groups (a code line and a value line each) as ASCII text. Real
// numbers are written in their shortest form that reads back to the same
// double, so a drawing written and read again keeps its geometry.
// The text goes through a buffer of a fixed size to a sink, chunk by chunk,
// so that a large file is never held whole; a writer without a sink writes
// nothing, for a pass that only counts.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string_view>

#include "AcGePoint3d.h"
#include "AcGeVector3d.h"
#include "AdeskTypes.h"

class DxfGroupWriter
{
  public:
    // Takes written text; false when it cannot, after which the writer
    // writes nothing more.
    using Sink = std::function<bool(std::string_view text)>;
    // Bytes the buffer collects before they go to the sink.
    static constexpr std::size_t kChunkBytes = std::size_t(1) << 20;

    explicit DxfGroupWriter(Sink sink = {});

    void text(int code, std::string_view value);
    void text(int code, std::wstring_view value);
    void integer(int code, long long value);
    void real(int code, double value);
    // Groups code, code + 10 and code + 20.
    void point(int code, const AcGePoint3d& p);
    void vector(int code, const AcGeVector3d& v);
    // A handle in hexadecimal, as DXF writes handles and references to them.
    void handle(int code, Adesk::UInt64 value);

    // Hands what the buffer holds to the sink; false when the sink failed,
    // now or before, or there is none.
    bool flush();

  private:
    // Room for a code line and a number's line.
    static constexpr std::size_t kGroupBytes = 64;

    // Starts a group, with room for a number after it; false when nothing
    // is to be written.
    bool code(int code);
    // The last byte a number may take, leaving room for its line end.
    char* valueEnd() const { return m_buffer.get() + kChunkBytes - 1; }
    // Ends the value begun at m_buffer + m_used, which ends at end.
    void endValue(char* end);

    Sink m_sink;
    std::unique_ptr<char[]> m_buffer;
    std::size_t m_used = 0;
    bool m_failed = false;
};
