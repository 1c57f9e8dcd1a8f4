#include "MappedBytes.h"

#include <sys/mman.h>
#include <sys/stat.h>

MappedBytes::~MappedBytes()
{
    if (m_map)
        munmap(m_map, m_mapSize);
}

bool MappedBytes::Load(FILE* file)
{
    struct stat st;
    const int fd = fileno(file);
    const bool stated = fd >= 0 && fstat(fd, &st) == 0;
    if (stated && S_ISDIR(st.st_mode))
        return false;
    const off_t start = ftello(file);
    if (stated && S_ISREG(st.st_mode) && start >= 0) {
        if (st.st_size <= start)
            return true;
        void* map = mmap(nullptr, size_t(st.st_size), PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, 0);
        if (map != MAP_FAILED) {
            m_map = map;
            m_mapSize = size_t(st.st_size);
            m_view = std::string_view(static_cast<const char*>(map) + start, m_mapSize - size_t(start));
            return true;
        }
    }
    char buffer[64 * 1024];
    for (size_t got; (got = fread(buffer, 1, sizeof buffer, file)) > 0;)
        m_read.append(buffer, got);
    m_view = m_read;
    return !ferror(file);
}
