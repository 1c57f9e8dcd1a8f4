#include "DxfGroupScanner.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <system_error>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

constexpr std::uint64_t kOnes = 0x0101010101010101ull;
constexpr std::uint64_t kHighs = 0x8080808080808080ull;
constexpr std::uint64_t kLineEnds = kOnes * '\n';

std::uint64_t load(const char* p)
{
    std::uint64_t word;
    std::memcpy(&word, p, 8);
    if constexpr (std::endian::native == std::endian::big)
        word = __builtin_bswap64(word);
    return word;
}

// The first LF from p on, or end. Lines of a drawing file are a few bytes
// long, so sixteen (or eight) bytes are tested at a time in a register
// rather than through a library search that is set up for each line.
const char* lineEnd(const char* p, const char* end)
{
#if defined(__SSE2__)
    const __m128i lf = _mm_set1_epi8('\n');
    while (end - p >= 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        if (const int found = _mm_movemask_epi8(_mm_cmpeq_epi8(bytes, lf)))
            return p + std::countr_zero(static_cast<unsigned>(found));
        p += 16;
    }
#endif
    while (end - p >= 8) {
        const std::uint64_t x = load(p) ^ kLineEnds;
        // The lowest high bit set marks the first byte that is a LF.
        if (const std::uint64_t found = (x - kOnes) & ~x & kHighs)
            return p + std::countr_zero(found) / 8;
        p += 8;
    }
    while (p < end && *p != '\n')
        ++p;
    return p;
}

constexpr std::size_t kMaxLine = DxfGroupScanner::kMaxLine;

// The first LF from p on, or end; null when the line from p is longer than kMaxLine.
const char* boundedLineEnd(const char* p, const char* end)
{
    const char* const lf = lineEnd(p, std::size_t(end - p) > kMaxLine ? p + kMaxLine + 1 : end);
    return std::size_t(lf - p) > kMaxLine ? nullptr : lf;
}

// The number of LFs in [p, end), eight bytes at a time: a byte of x is zero
// exactly where the text has a LF, and only such a byte keeps its high bit
// clear after adding 0x7F to its low seven bits and or-ing it back. The
// marks are summed per byte lane, and the lanes added up (in 16-bit pairs)
// before any of them can pass 255.
std::size_t countLineEnds(const char* p, const char* end)
{
    constexpr std::uint64_t kLows = ~kHighs;
    std::size_t count = 0;
#if defined(__SSE2__)
    // Sixteen bytes at a time: a LF compares to all ones, which counts one
    // down in its byte lane; the lanes are summed before any can wrap.
    const __m128i lf = _mm_set1_epi8('\n');
    while (end - p >= 16) {
        __m128i lanes = _mm_setzero_si128();
        for (int i = 0; i < 255 && end - p >= 16; ++i, p += 16)
            lanes =
                _mm_sub_epi8(lanes, _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)), lf));
        const __m128i sums = _mm_sad_epu8(lanes, _mm_setzero_si128());
        count += static_cast<std::size_t>(_mm_cvtsi128_si32(sums) + _mm_extract_epi16(sums, 4));
    }
#endif
    while (end - p >= 8) {
        std::uint64_t lanes = 0;
        for (int i = 0; i < 255 && end - p >= 8; ++i, p += 8) {
            const std::uint64_t x = load(p) ^ kLineEnds;
            lanes += (~(((x & kLows) + kLows) | x) & kHighs) >> 7;
        }
        constexpr std::uint64_t kEvenBytes = 0x00FF00FF00FF00FFull;
        const std::uint64_t pairs = (lanes & kEvenBytes) + ((lanes >> 8) & kEvenBytes);
        count += static_cast<std::size_t>((pairs * 0x0001000100010001ull) >> 48);
    }
    return count + static_cast<std::size_t>(std::count(p, end, '\n'));
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

std::string_view trimmed(std::string_view s)
{
    while (!s.empty() && isBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && (isBlank(s.back()) || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

// A group code line: blanks, at most nine digits, blanks; -1 for anything else.
int groupCode(std::string_view line)
{
    std::size_t i = 0;
    while (i < line.size() && isBlank(line[i]))
        ++i;
    const std::size_t first = i;
    int code = 0;
    for (; i < line.size() && line[i] >= '0' && line[i] <= '9'; ++i)
        if (i - first < 9) // more digits make no code; the sum must not overflow
            code = code * 10 + (line[i] - '0');
    const std::size_t digits = i - first;
    while (i < line.size() && (isBlank(line[i]) || line[i] == '\r'))
        ++i;
    return digits > 0 && digits <= 9 && i == line.size() ? code : -1;
}

} // namespace

DxfGroupScanner::DxfGroupScanner(std::string_view text, std::size_t windowSize, unsigned threads,
                                 Finisher* finisher)
    : m_text(text), m_windowSize(std::max<std::size_t>(windowSize, 1)), m_finisher(finisher)
{
    // A byte-order mark before the first code is not part of it.
    const std::size_t begin = text.substr(0, 3) == "\xEF\xBB\xBF" ? 3 : 0;
    // Windows are cut as they are claimed, so that the text is touched only
    // a little ahead of the reader; each but the last holds windowSize bytes
    // or more, which bounds their number.
    const std::size_t windows = (text.size() - std::min(begin, text.size())) / m_windowSize + 1;
    m_begins.resize(windows + 1);
    m_begins[0] = begin;
    m_lineEnds.assign(windows + 1, kUncounted); // one past the last stays uncounted
    m_firstLines.resize(windows + 1);
    m_firstLines[0] = 1;
    threads = static_cast<unsigned>(std::min<std::size_t>(threads, windows));
    m_slots.resize(threads == 0 ? 1 : 4 * std::size_t(threads) + 2);
    // The reader finishes windows too, as worker number threads (see next()).
    if (m_finisher && threads > 0)
        m_finisher->prepare(threads + 1);
    m_readerWorker = threads;
    // A process out of threads reads with the workers it got, or with none.
    try {
        for (unsigned i = 0; i < threads; ++i)
            m_workers.emplace_back([this, i] { work(i); });
    } catch (const std::system_error&) {
    }
}

DxfGroupScanner::~DxfGroupScanner()
{
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_claimable.notify_all();
    m_numberedChanged.notify_all();
    for (std::thread& worker : m_workers)
        worker.join();
}

const DxfGroupScanner::Window* DxfGroupScanner::next()
{
    const std::size_t index = m_taken;
    Slot& slot = m_slots[index % m_slots.size()];
    if (m_workers.empty()) {
        // No workers: the window is cut, counted and scanned here, in order.
        if (!cut(index))
            return nullptr;
        const std::size_t lineEnds = countLineEnds(index);
        m_firstLines[index + 1] = m_firstLines[index] + lineEnds;
        scan(index, slot.window, lineEnds);
        ++m_taken;
        return &slot.window;
    }
    std::unique_lock lock(m_mutex);
    // The window before was cut when it was claimed: its end says whether
    // the text goes on.
    if (m_begins[index] >= m_text.size())
        return nullptr;
    // The window handed out last is done with: its slot can take a new one.
    ++m_taken;
    // Waking a worker costs the reader a system call, so a sleeping worker
    // is woken for a batch of free slots, and one more for each worker
    // already awake (which claims free slots itself); or at once when no one
    // has claimed the window needed.
    if (m_idleWorkers > 0) {
        const std::size_t free = m_taken + m_slots.size() - 1 - m_claimed;
        const std::size_t awake = m_workers.size() - m_idleWorkers;
        if (free >= kWakeBatch + awake || m_claimed <= index)
            m_claimable.notify_one();
    }
    while (!(slot.ready && slot.index == index)) {
        // Rather than wait, the reader scans a window no worker has claimed
        // yet, when there is room for it: the workers are behind.
        if (!m_stopping && slotFree() && cut(m_claimed)) {
            const std::size_t ahead = m_claimed++;
            lock.unlock();
            const bool scanned = process(ahead, m_readerWorker);
            lock.lock();
            if (scanned)
                continue;
        }
        m_readerWaits = true;
        m_ready.wait(lock);
    }
    m_readerWaits = false;
    slot.ready = false;
    return &slot.window;
}

void DxfGroupScanner::work(unsigned worker)
{
    std::size_t index = 0;
    while (claim(index))
        if (!process(index, worker))
            return;
}

bool DxfGroupScanner::process(std::size_t index, unsigned worker)
{
    const std::size_t lineEnds = countLineEnds(index);
    Slot& slot = m_slots[index % m_slots.size()];
    {
        std::unique_lock lock(m_mutex);
        m_lineEnds[index] = lineEnds;
        // Number every window whose predecessors are all counted.
        const std::size_t numbered = m_numbered;
        while (m_lineEnds[m_numbered] != kUncounted) {
            m_firstLines[m_numbered + 1] = m_firstLines[m_numbered] + m_lineEnds[m_numbered];
            ++m_numbered;
        }
        if (m_numbered != numbered && m_numberWaiters > 0)
            m_numberedChanged.notify_all();
        while (!m_stopping && m_numbered < index) {
            ++m_numberWaiters;
            m_numberedChanged.wait(lock);
            --m_numberWaiters;
        }
        if (m_stopping)
            return false;
    }
    scan(index, slot.window, lineEnds);
    if (m_finisher)
        m_finisher->finish(slot.window, worker);
    std::lock_guard lock(m_mutex);
    slot.index = index;
    slot.ready = true;
    if (m_readerWaits && index == m_taken - 1)
        m_ready.notify_one();
    return true;
}

bool DxfGroupScanner::claim(std::size_t& index)
{
    std::unique_lock lock(m_mutex);
    while (!m_stopping && !slotFree()) {
        ++m_idleWorkers;
        m_claimable.wait(lock);
        --m_idleWorkers;
    }
    if (m_stopping || !cut(m_claimed))
        return false;
    index = m_claimed++;
    return true;
}

bool DxfGroupScanner::cut(std::size_t index)
{
    const std::size_t begin = m_begins[index];
    if (begin >= m_text.size())
        return false;
    const char* const data = m_text.data();
    const std::size_t from = std::min(begin + m_windowSize, m_text.size()) - 1;
    // A window ends inside a line too long to read: the scan of its own
    // window refuses that line, and the reader stops there.
    const char* lf = boundedLineEnd(data + from, data + m_text.size());
    m_begins[index + 1] = lf ? std::min<std::size_t>(static_cast<std::size_t>(lf - data) + 1, m_text.size())
                             : from + kMaxLine + 1;
    return true;
}

std::size_t DxfGroupScanner::countLineEnds(std::size_t index) const
{
    return ::countLineEnds(m_text.data() + m_begins[index], m_text.data() + m_begins[index + 1]);
}

void DxfGroupScanner::scan(std::size_t index, Window& window, std::size_t lineEnds)
{
    const char* const text = m_text.data();
    const char* const textEnd = text + m_text.size();
    // The position after the line that ends at p.
    const auto after = [&](const char* p) { return p < textEnd ? p + 1 : p; };

    window.begin = m_begins[index];
    window.groups.clear();
    window.made.clear();
    // A group takes two lines: room for all of the window's at once. A slot
    // keeps its room from window to window; twice the need up front spares
    // it from growing (to fresh pages) each time a window has a few more.
    if (const std::size_t need = lineEnds / 2 + 2; window.groups.capacity() < need)
        window.groups.reserve(2 * need);
    window.stop = Stop::More;
    const char* pos = text + m_begins[index];
    const char* const end = text + m_begins[index + 1];
    std::size_t line = m_firstLines[index];
    const auto tooLong = [&window](std::size_t at) {
        window.stop = Stop::TooLong;
        window.stopLine = at;
    };
    if ((line - 1) % 2 == 1) {
        // A value line: the previous window's last group takes it.
        const char* lf = boundedLineEnd(pos, textEnd);
        if (!lf)
            return tooLong(line);
        pos = after(lf);
        ++line;
    }
    while (pos < end) {
        // Most code lines are a few digits and a LF: read as they are found.
        const char* p = pos;
        int code = 0;
        while (p < textEnd && p - pos < 9 && static_cast<unsigned char>(*p - '0') < 10)
            code = code * 10 + (*p++ - '0');
        std::string_view codeLine(pos, static_cast<std::size_t>(p - pos));
        if (p == pos || p == textEnd || *p != '\n') {
            p = boundedLineEnd(pos, textEnd);
            if (!p)
                return tooLong(line);
            codeLine = std::string_view(pos, static_cast<std::size_t>(p - pos));
            if (!codeLine.empty() && codeLine.back() == '\r')
                codeLine.remove_suffix(1);
            code = groupCode(codeLine);
        }
        pos = after(p);
        if (code < 0) {
            if (trimmed(codeLine).empty() && pos >= textEnd) {
                window.stop = Stop::End; // a final empty line after the last group
                window.stopLine = line + 1;
            } else {
                window.stop = Stop::BadCode;
                window.stopLine = line;
                window.stopText = codeLine;
            }
            return;
        }
        if (pos >= textEnd) {
            window.stop = Stop::NoValue;
            window.stopLine = line;
            window.stopCode = code;
            return;
        }
        p = boundedLineEnd(pos, textEnd);
        if (!p)
            return tooLong(line + 1);
        const std::string_view value = trimmed(std::string_view(pos, static_cast<std::size_t>(p - pos)));
        pos = after(p);
        if (code != 999) { // comments are passed over
            DxfGroup& group = window.groups.emplace_back();
            group.code = code;
            group.value = value;
            group.line = line;
            if (DxfGroup::isNumberCode(code))
                group.readNumber();
        }
        line += 2;
    }
    if (pos >= textEnd) {
        window.stop = Stop::End;
        window.stopLine = line;
    }
}
