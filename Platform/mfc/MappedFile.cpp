/*
 * Map duplicates the caller's descriptor, maps the file read-only, and records its range in a
 * fixed table of 256 entries. OnBusError is installed once for SIGBUS and finds the faulting
 * mapping in that table without locking. It replaces the lost pages with anonymous zero pages and
 * sets the entry's cut mark, passing any other fault on to the previous handler. Intact reads that
 * mark and compares the file's size and change time with what Map saw. The destructor clears the
 * entry before it unmaps.
 */
#include "MappedFile.h"

#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <fcntl.h>
#include <mutex>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The mappings the handler knows, read by it without a lock: an entry is
// claimed through `used`, and its range made visible last (begin).
struct Entry
{
    std::atomic<bool> used{false};
    std::atomic<std::uintptr_t> begin{0};
    std::atomic<std::size_t> size{0};
    std::atomic<bool> cut{false};
};

constexpr std::size_t kEntries = 256;
std::array<Entry, kEntries> g_entries;
struct sigaction g_previous;
std::uintptr_t g_pageSize = 4096;

void OnBusError(int signal, siginfo_t* info, void* context)
{
    // errno is saved because mmap and sigaction here may change it under the interrupted code.
    const int savedErrno = errno;
    const auto address = reinterpret_cast<std::uintptr_t>(info->si_addr);
    for (Entry& entry : g_entries) {
        // The acquire load pairs with the release store in Claim. A nonzero begin guarantees that
        // size and cut are already written.
        const std::uintptr_t begin = entry.begin.load(std::memory_order_acquire);
        const std::size_t size = entry.size.load(std::memory_order_relaxed);
        // One unsigned comparison rejects addresses both before and after the range.
        if (begin == 0 || address < begin || address - begin >= size)
            continue;
        // The file ends before this page, so it holds none of the pages
        // after it either: zeros take their place, and the read goes on.
        const std::uintptr_t page = address & ~(g_pageSize - 1);
        // With 4096-byte pages, begin 0x10000, size 10000 and a fault at 0x11234, page is 0x11000
        // and end is 0x13000. Two zero pages then cover the rest of the mapping.
        const std::uintptr_t end = (begin + size + g_pageSize - 1) & ~(g_pageSize - 1);
        entry.cut.store(true, std::memory_order_relaxed);
        // MAP_FIXED replaces the pages in place, so the faulting read is retried on zeros.
        if (mmap(reinterpret_cast<void*>(page), end - page, PROT_READ,
                 MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0) != MAP_FAILED) {
            errno = savedErrno;
            return;
        }
        // The replacement mapping failed, so the signal goes to the previous handler.
        break;
    }
    // Not ours (or beyond repair): whoever handled the signal before does.
    if (g_previous.sa_flags & SA_SIGINFO) {
        g_previous.sa_sigaction(signal, info, context);
    } else if (g_previous.sa_handler != SIG_DFL && g_previous.sa_handler != SIG_IGN) {
        g_previous.sa_handler(signal);
    } else {
        // The fault recurs on return and ends the process as it would have.
        sigaction(SIGBUS, &g_previous, nullptr);
    }
    errno = savedErrno;
}

void InstallHandler()
{
    static std::once_flag installed;
    std::call_once(installed, [] {
        g_pageSize = std::uintptr_t(sysconf(_SC_PAGESIZE));
        struct sigaction action
        {
        };
        action.sa_sigaction = OnBusError;
        // SA_ONSTACK runs the handler on an alternate signal stack when one is set up.
        action.sa_flags = SA_SIGINFO | SA_ONSTACK;
        sigemptyset(&action.sa_mask);
        // The old action is kept for chaining.
        sigaction(SIGBUS, &action, &g_previous);
    });
}

int Claim(const void* data, std::size_t size)
{
    for (std::size_t i = 0; i < kEntries; ++i) {
        bool expected = false;
        // The compare-exchange claims a free entry, so two concurrent Map calls never take the
        // same one.
        if (!g_entries[i].used.compare_exchange_strong(expected, true))
            continue;
        g_entries[i].cut.store(false, std::memory_order_relaxed);
        g_entries[i].size.store(size, std::memory_order_relaxed);
        // begin is stored last, with release, so the handler never matches a half-written entry.
        g_entries[i].begin.store(reinterpret_cast<std::uintptr_t>(data), std::memory_order_release);
        return int(i);
    }
    // All 256 entries are in use; Map reports EMFILE.
    return -1;
}

} // namespace

MappedFile::~MappedFile()
{
    if (m_slot >= 0) {
        // begin is cleared first, so the handler stops matching this range before the entry is
        // freed and the pages are unmapped.
        g_entries[m_slot].begin.store(0, std::memory_order_release);
        g_entries[m_slot].used.store(false, std::memory_order_release);
    }
    if (m_data)
        munmap(const_cast<char*>(m_data), m_size);
    if (m_fd >= 0)
        close(m_fd);
}

bool MappedFile::Map(int fd, bool populate)
{
    struct stat info;
    if (fstat(fd, &info) != 0)
        return false;
    if (!S_ISREG(info.st_mode)) {
        errno = EINVAL;
        return false;
    }
    const int own = fcntl(fd, F_DUPFD_CLOEXEC, 0);
    if (own < 0)
        return false;
    // An empty file is not mapped and Text is empty. The descriptor copy is still kept so that
    // Intact notices if the file grows.
    if (info.st_size > 0) {
        InstallHandler();
        const std::size_t size = std::size_t(info.st_size);
        void* map = mmap(nullptr, size, PROT_READ, MAP_PRIVATE | (populate ? MAP_POPULATE : 0), fd, 0);
        // A failed claim unmaps the pages again, so no mapping lives unrecorded in the table.
        const int slot = map == MAP_FAILED ? -1 : Claim(map, size);
        if (slot < 0) {
            const int error = map == MAP_FAILED ? errno : EMFILE;
            if (map != MAP_FAILED)
                munmap(map, size);
            close(own);
            errno = error;
            return false;
        }
        m_data = static_cast<const char*>(map);
        m_size = size;
        m_slot = slot;
    }
    m_fd = own;
    // The change time is kept, together with the size, for Intact to compare.
    m_modified = info.st_mtim;
    return true;
}

bool MappedFile::Intact() const
{
    if (m_slot >= 0 && g_entries[m_slot].cut.load(std::memory_order_relaxed))
        return false;
    struct stat info;
    // With no descriptor (Map never succeeded) this returns true. Otherwise the file must still
    // have the mapped size and the same change time to the nanosecond.
    return m_fd < 0 ||
           (fstat(m_fd, &info) == 0 && std::size_t(info.st_size) == m_size &&
            info.st_mtim.tv_sec == m_modified.tv_sec && info.st_mtim.tv_nsec == m_modified.tv_nsec);
}
