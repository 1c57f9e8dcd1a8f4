// The bytes of an open file from its current position to its end, read in
// one go so that readers can parse from memory.
#pragma once

#include <cstddef>
#include <cstdio>
#include <memory>

class FileContent
{
public:
    // Reads the rest of the file; false on a read error (a folder, an I/O
    // failure). The content is empty then.
    bool Load(FILE* file);

    const char* Data() const { return m_data.get(); }
    size_t Size() const { return m_size; }

private:
    bool Grow(size_t capacity);

    std::unique_ptr<char[]> m_data;
    size_t m_size = 0;
    size_t m_capacity = 0;
};
