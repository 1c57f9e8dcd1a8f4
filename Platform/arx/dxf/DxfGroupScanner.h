// Splits a DXF text into its groups, on worker threads for a large text.
// The text is cut at line ends into windows; workers scan the windows ahead
// of the reader, which takes them in order. Every group is two lines (a code
// line and a value line, comments too), so whether a window starts on a code
// line follows from the number of lines before it: each worker counts the
// line ends of its window first, and the counts are summed in window order.
// A window that starts on a value line leaves that line to the group its
// predecessor ends with. Only a few windows are scanned ahead, so the groups
// held at any time stay small beside the text. A finisher may do more work on
// each window on the worker that scanned it. A reader whose next window is
// not ready scans (and finishes) a later one itself, when there is room.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <string_view>
#include <thread>
#include <vector>

#include "DxfGroup.h"
#include "DxfMadeEntity.h"

class DxfGroupScanner
{
  public:
    // No line of a drawing file comes near this length. A longer line is
    // refused where it is found, without being read to its end, so that no
    // line costs more memory or time than this.
    static constexpr std::size_t kMaxLine = std::size_t(1) << 20;

    // How the scan of a window ended, after its groups.
    enum class Stop {
        More,    // the next window goes on
        End,     // the text ends here
        BadCode, // the line at stopLine is not a group code
        NoValue, // the code line at stopLine is the text's last line
        TooLong, // the line at stopLine is longer than any line of a drawing
    };

    struct Window
    {
        std::size_t begin = 0;        // where it starts in the text
        std::vector<DxfGroup> groups; // their numbers read
        Stop stop = Stop::More;
        // BadCode, NoValue, TooLong: the line at fault. End: the line after the last one read.
        std::size_t stopLine = 0;
        int stopCode = 0;          // NoValue: the code without a value
        std::string_view stopText; // BadCode: the faulty line
        // What the finisher made of the groups, in their order.
        std::vector<DxfMadeEntity> made;
    };

    // Work on each window's groups, done on the worker that scanned them
    // before the reader takes the window.
    class Finisher
    {
      public:
        virtual ~Finisher() = default;
        // Called once, on the scanner's thread, before workers 0 to
        // workers - 1 start; the last number is the reader's, which finishes
        // windows itself rather than wait for them.
        virtual void prepare(unsigned workers) = 0;
        // Must not throw.
        virtual void finish(Window& window, unsigned worker) noexcept = 0;
    };

    // Windows of about windowSize bytes; threads workers (0: none, the
    // windows are scanned by next() itself, and not finished). The text and
    // the finisher (if any) must outlive the scanner.
    DxfGroupScanner(std::string_view text, std::size_t windowSize, unsigned threads,
                    Finisher* finisher = nullptr);
    ~DxfGroupScanner();
    DxfGroupScanner(const DxfGroupScanner&) = delete;
    DxfGroupScanner& operator=(const DxfGroupScanner&) = delete;

    // The next window in text order, or null after the last. A window stays
    // valid until the next call.
    const Window* next();

  private:
    struct Slot
    {
        Window window;
        std::size_t index = 0; // the window it holds
        bool ready = false;
    };

    void work(unsigned worker);
    // Claims the next window to scan; false when there is none or the scanner stops.
    bool claim(std::size_t& index);
    // Whether the next window to claim has a free slot: window k may use its
    // slot once the reader is past window k - slots (it has asked for the
    // window after that one).
    bool slotFree() const { return m_claimed + 1 < m_taken + m_slots.size(); }
    // Counts, numbers, scans and finishes a claimed window (as that worker)
    // and marks it ready; false when the scanner stops first.
    bool process(std::size_t index, unsigned worker);
    void scan(std::size_t index, Window& window, std::size_t lineEnds);
    std::size_t countLineEnds(std::size_t index) const;
    // Finds the end of window index, whose start is known; false when the
    // text ends at its start.
    bool cut(std::size_t index);

    std::string_view m_text;
    std::size_t m_windowSize;
    Finisher* m_finisher;
    std::vector<std::size_t> m_begins; // window k is [m_begins[k], m_begins[k + 1]) once cut

    // Free slots a sleeping worker is woken for (see next()).
    static constexpr std::size_t kWakeBatch = 4;
    std::vector<Slot> m_slots; // window k is scanned into m_slots[k % size]
    std::size_t m_taken = 0;   // windows handed out by next()

    // Line numbering: m_firstLines[k] is known for k <= m_numbered.
    static constexpr std::size_t kUncounted = ~std::size_t{0};
    std::vector<std::size_t> m_lineEnds; // per window, kUncounted until counted
    std::vector<std::size_t> m_firstLines;
    std::size_t m_numbered = 0;

    std::size_t m_claimed = 0;   // windows claimed by workers or the reader
    unsigned m_readerWorker = 0; // the finisher's worker number for the reader
    bool m_stopping = false;
    std::mutex m_mutex;
    // Each waits with its own condition, and is woken only when waiting.
    std::condition_variable m_claimable; // a slot came free
    std::size_t m_idleWorkers = 0;
    std::condition_variable m_numberedChanged;
    std::size_t m_numberWaiters = 0;
    std::condition_variable m_ready; // the window the reader waits for is scanned
    bool m_readerWaits = false;
    std::vector<std::thread> m_workers;
};
