/*
 * Load takes the stream's current offset: a regular file is mapped and the view skips to that
 * offset, while any other stream, or a regular file whose mapping fails, is copied into a string
 * through 64 KiB reads.
 */
#include "MappedBytes.h"

#include <algorithm>
#include <sys/stat.h>

bool MappedBytes::Load(FILE* file)
{
    struct stat st;
    const int fd = fileno(file);
    const bool stated = fd >= 0 && fstat(fd, &st) == 0;
    if (stated && S_ISDIR(st.st_mode))
        return false;
    const off_t start = ftello(file);
    if (stated && S_ISREG(st.st_mode) && start >= 0) {
        // Positioned at or past the end: nothing to load, the view stays empty and Load succeeds.
        if (st.st_size <= start)
            return true;
        if (m_map.Map(fd, true)) {
            // substr throws when its start exceeds the size, so the offset is clamped to the
            // mapped length.
            m_view = m_map.Text().substr(std::min<size_t>(size_t(start), m_map.Text().size()));
            return true;
        }
    }
    char buffer[64 * 1024];
    for (size_t got; (got = fread(buffer, 1, sizeof buffer, file)) > 0;)
        m_read.append(buffer, got);
    m_view = m_read;
    return !ferror(file);
}
