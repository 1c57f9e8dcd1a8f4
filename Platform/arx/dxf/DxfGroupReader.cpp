/*
 * Hands out the groups of a DxfGroupScanner window by window, choosing window size and worker
 * count from the text's size when no window size is given. Once a window is used up, its stop
 * reason gives the next window, the end of the text (its line kept for line()), or a DxfError
 * naming the faulty line.
 */
#include "DxfGroupReader.h"

#include <algorithm>
#include <string>
#include <thread>

namespace {

// Texts of this size and more are split on worker threads, in windows of
// a size that keeps the groups scanned ahead of the reader few.
constexpr std::size_t kParallelFrom = 4u << 20;
constexpr std::size_t kWindowSize = 128u << 10;
constexpr unsigned kMaxWorkers = 7;

unsigned workerCount()
{
    const unsigned cores = std::thread::hardware_concurrency();
    // One core is left to the reader: 12 cores give min(11, 7) = 7 workers and 2 cores give 1,
    // while one core, or a count of 0 when it is unknown, gives none.
    return cores > 1 ? std::min(cores - 1, kMaxWorkers) : 0;
}

} // namespace

DxfGroupReader::DxfGroupReader(std::string_view text, std::size_t windowSize, unsigned threads,
                               DxfGroupScanner::Finisher* finisher)
    : m_scanner(text, windowSize ? windowSize : kWindowSize,
                windowSize                     ? threads
                : text.size() >= kParallelFrom ? workerCount()
                                               : 0,
                finisher)
{
}

bool DxfGroupReader::nextWindow(DxfGroup& group)
{
    // Loops because a window may hold no groups, for example one of comments only.
    while (loadMore())
        if (m_index < m_window->groups.size()) {
            group = m_window->groups[m_index++];
            return true;
        }
    return false;
}

bool DxfGroupReader::loadMore()
{
    if (m_window) {
        switch (m_window->stop) {
        case DxfGroupScanner::Stop::More:
            break;
        case DxfGroupScanner::Stop::End:
            m_lineAfter = m_window->stopLine;
            return false;
        case DxfGroupScanner::Stop::BadCode:
            throw DxfError(m_window->stopLine, "expected a group code, found \"" +
                                                   std::string(m_window->stopText.substr(0, 40)) + "\"");
        case DxfGroupScanner::Stop::TooLong:
            throw DxfError(m_window->stopLine,
                           "the line is longer than " + std::to_string(DxfGroupScanner::kMaxLine) + " bytes");
        case DxfGroupScanner::Stop::NoValue:
            throw DxfError(m_window->stopLine,
                           "group " + std::to_string(m_window->stopCode) + " has no value line");
        }
    }
    // A fresh window: m_made restarts because made entities index the groups of their own window.
    m_window = m_scanner.next();
    m_index = 0;
    m_made = 0;
    return m_window != nullptr;
}
