#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>

// Zeroed working space of doubles for one evaluation: on the stack when it
// is small (the usual case), on the heap otherwise.
class ON_ScratchBuffer
{
  public:
    explicit ON_ScratchBuffer(size_t count)
    {
        if (count > kInline) {
            m_heap = std::make_unique<double[]>(count);
            m_data = m_heap.get();
        } else {
            std::fill(m_inline, m_inline + count, 0.0);
        }
    }
    ON_ScratchBuffer(const ON_ScratchBuffer&) = delete;
    ON_ScratchBuffer& operator=(const ON_ScratchBuffer&) = delete;

    double* data() { return m_data; }
    double& operator[](size_t i) { return m_data[i]; }

  private:
    static constexpr size_t kInline = 320;
    double m_inline[kInline];
    std::unique_ptr<double[]> m_heap;
    double* m_data = m_inline;
};
