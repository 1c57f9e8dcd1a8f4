#pragma once

#include <algorithm>
#include <climits>
#include <concepts>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>

// Storage shared by ON_SimpleArray and ON_ClassArray: a contiguous, growable
// array with the toolkit's rules. Empty() destroys the elements and keeps the
// storage; Destroy() also releases it. Append copies its argument (which may
// be an element of the same array). Copies are element by element and
// self-assignment is a no-op. Trivially copyable elements move with memcpy.
// Counts are ints, as in the file formats; asking for more than INT_MAX
// elements throws std::bad_alloc.
template <class T> class ON_ArrayBase
{
  public:
    ON_ArrayBase() = default;
    explicit ON_ArrayBase(int capacity) { Reserve(size_t(std::max(capacity, 0))); }
    ON_ArrayBase(const ON_ArrayBase& other) { CopyFrom(other); }
    ON_ArrayBase(ON_ArrayBase&& other) noexcept { Take(other); }
    ~ON_ArrayBase() { Destroy(); }

    ON_ArrayBase& operator=(const ON_ArrayBase& other)
    {
        if (this != &other) {
            Empty();
            CopyFrom(other);
        }
        return *this;
    }
    ON_ArrayBase& operator=(ON_ArrayBase&& other) noexcept
    {
        if (this != &other) {
            Destroy();
            Take(other);
        }
        return *this;
    }

    int Count() const { return m_count; }
    unsigned int UnsignedCount() const { return unsigned(m_count); }
    int Capacity() const { return m_capacity; }

    template <std::integral I> T& operator[](I i) { return m_a[i]; }
    template <std::integral I> const T& operator[](I i) const { return m_a[i]; }
    T* Array() { return m_a; }
    const T* Array() const { return m_a; }
    // Null when the array is empty or i is out of range.
    T* At(int i) { return i >= 0 && i < m_count ? m_a + i : nullptr; }
    const T* At(int i) const { return i >= 0 && i < m_count ? m_a + i : nullptr; }
    T* First() { return At(0); }
    const T* First() const { return At(0); }
    T* Last() { return At(m_count - 1); }
    const T* Last() const { return At(m_count - 1); }

    T& AppendNew()
    {
        Grow(int64_t(m_count) + 1);
        return *new (m_a + m_count++) T();
    }
    void Append(const T& x)
    {
        if (m_count == m_capacity) {
            T copy(x); // x may live in the storage that Grow replaces
            Grow(int64_t(m_count) + 1);
            new (m_a + m_count++) T(std::move(copy));
            return;
        }
        new (m_a + m_count++) T(x);
    }
    void Append(int count, const T* p)
    {
        if (count <= 0 || !p)
            return;
        if (p >= m_a && p < m_a + m_capacity) {
            ON_ArrayBase copy;
            copy.Append(count, p);
            Append(count, copy.m_a);
            return;
        }
        Grow(int64_t(m_count) + count);
        std::uninitialized_copy(p, p + count, m_a + m_count);
        m_count += count;
    }
    // Inserts before position i (0 <= i <= Count()).
    void Insert(int i, const T& x)
    {
        if (i < 0 || i > m_count)
            return;
        Append(x);
        std::rotate(m_a + i, m_a + m_count - 1, m_a + m_count);
    }
    void Remove() { Remove(m_count - 1); }
    void Remove(int i)
    {
        if (i < 0 || i >= m_count)
            return;
        std::move(m_a + i + 1, m_a + m_count, m_a + i);
        m_a[--m_count].~T();
    }

    void Empty()
    {
        std::destroy(m_a, m_a + m_count);
        m_count = 0;
    }
    void Destroy()
    {
        if (!m_a) // the usual case for the unused arrays of many small objects
            return;
        Empty();
        std::free(m_a);
        m_a = nullptr;
        m_capacity = 0;
    }
    void Reserve(size_t capacity)
    {
        if (capacity > size_t(m_capacity))
            Reallocate(CheckedCount(capacity));
    }
    // Also shrinks; elements beyond the new capacity are destroyed.
    void SetCapacity(size_t capacity)
    {
        const int n = CheckedCount(capacity);
        if (n < m_count) {
            std::destroy(m_a + n, m_a + m_count);
            m_count = n;
        }
        if (n == 0)
            Destroy();
        else if (n != m_capacity)
            Reallocate(n);
    }
    // Grows with value-initialised elements or shrinks to count elements.
    void SetCount(int count)
    {
        if (count < 0)
            return;
        if (count < m_count) {
            std::destroy(m_a + count, m_a + m_count);
        } else {
            Reserve(size_t(count));
            std::uninitialized_value_construct(m_a + m_count, m_a + count);
        }
        m_count = count;
    }
    void Shrink() { SetCapacity(size_t(m_count)); }
    // Takes ownership of a block from malloc holding count constructed
    // elements and room for capacity; what the array held is destroyed.
    void SetArray(T* p, int count, int capacity)
    {
        Destroy();
        m_a = p;
        m_count = p ? count : 0;
        m_capacity = p ? capacity : 0;
    }
    void Reverse() { std::reverse(m_a, m_a + m_count); }
    void Swap(int i, int j) { std::swap(m_a[i], m_a[j]); }

  private:
    void CopyFrom(const ON_ArrayBase& other)
    {
        Reserve(size_t(other.m_count));
        std::uninitialized_copy(other.m_a, other.m_a + other.m_count, m_a);
        m_count = other.m_count;
    }
    void Take(ON_ArrayBase& other)
    {
        m_a = std::exchange(other.m_a, nullptr);
        m_count = std::exchange(other.m_count, 0);
        m_capacity = std::exchange(other.m_capacity, 0);
    }
    static int CheckedCount(uint64_t count)
    {
        if (count > uint64_t(INT_MAX))
            throw std::bad_alloc();
        return int(count);
    }
    void Grow(int64_t needed)
    {
        if (needed <= m_capacity)
            return;
        // Geometric growth keeps repeated Append amortised O(1).
        const int64_t doubled = std::min<int64_t>(2 * int64_t(m_capacity), INT_MAX);
        Reallocate(CheckedCount(uint64_t(std::max({needed, doubled, int64_t(4)}))));
    }
    void Reallocate(int capacity)
    {
        T* a = nullptr;
        if constexpr (std::is_trivially_copyable_v<T>) {
            a = static_cast<T*>(std::realloc(m_a, size_t(capacity) * sizeof(T)));
            if (!a)
                throw std::bad_alloc();
        } else {
            a = static_cast<T*>(std::malloc(size_t(capacity) * sizeof(T)));
            if (!a)
                throw std::bad_alloc();
            std::uninitialized_move(m_a, m_a + m_count, a);
            std::destroy(m_a, m_a + m_count);
            std::free(m_a);
        }
        m_a = a;
        m_capacity = capacity;
    }

    T* m_a = nullptr;
    int m_count = 0;
    int m_capacity = 0;
};
