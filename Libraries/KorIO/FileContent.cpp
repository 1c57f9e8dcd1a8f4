#include "FileContent.h"

#include <cstring>
#include <sys/stat.h>

bool FileContent::Grow(size_t capacity)
{
    std::unique_ptr<char[]> bigger(new (std::nothrow) char[capacity]);
    if (!bigger)
        return false;
    if (m_size)
        std::memcpy(bigger.get(), m_data.get(), m_size);
    m_data = std::move(bigger);
    m_capacity = capacity;
    return true;
}

bool FileContent::Load(FILE* file)
{
    m_data.reset();
    m_size = m_capacity = 0;

    // A regular file is read with one request of its size (plus one byte to
    // see the end); anything else grows the buffer as it goes.
    size_t expected = 64 * 1024;
    struct stat st;
    const int fd = fileno(file);
    const long pos = ftell(file);
    if (fd >= 0 && fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && pos >= 0 && st.st_size >= pos)
        expected = static_cast<size_t>(st.st_size - pos) + 1;
    if (!Grow(expected))
        return false;

    for (;;) {
        if (m_size == m_capacity && !Grow(m_capacity * 2))
            break;
        const size_t got = fread(m_data.get() + m_size, 1, m_capacity - m_size, file);
        m_size += got;
        if (got == 0 || feof(file) || ferror(file))
            break;
    }
    if (ferror(file) || !feof(file)) {
        m_data.reset();
        m_size = m_capacity = 0;
        return false;
    }
    return true;
}
