/*
 * Closes the held stream on destruction, or earlier through Close, which reports whether buffered
 * writes and the close itself succeeded.
 */
#include "FilePointer.h"

FilePointer::~FilePointer()
{
    if (m_file)
        fclose(m_file);
}

bool FilePointer::Close()
{
    if (!m_file)
        return false;
    const bool written = fflush(m_file) == 0 && !ferror(m_file);
    const bool closed = fclose(m_file) == 0;
    // Cleared so that the destructor does not close the stream a second time.
    m_file = nullptr;
    return written && closed;
}
