// MFC's growable array. New elements are zero-filled before they are
// default-constructed, as MFC does, so plain records start as zeros.
#pragma once

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

// Allocator for CArray's vector. Value-initialization from resize goes through the one-argument
// construct, which zero-fills the raw bytes before default-constructing. As a result, members that
// a constructor leaves alone read as zero.
template <class T> class ZeroFillAllocator : public std::allocator<T>
{
  public:
    template <class U> struct rebind
    {
        using other = ZeroFillAllocator<U>;
    };
    ZeroFillAllocator() = default;
    template <class U> ZeroFillAllocator(const ZeroFillAllocator<U>&) {}
    template <class U> void construct(U* p)
    {
        // A trivially default-constructible type gets U(), which already zero-initializes it.
        if constexpr (std::is_trivially_default_constructible_v<U>) {
            ::new (static_cast<void*>(p)) U();
        } else {
            std::memset(static_cast<void*>(p), 0, sizeof(U));
            // Keeps the compiler from dropping the zeros as dead stores
            // before the object's lifetime begins.
            asm volatile("" : : "r"(p) : "memory");
            ::new (static_cast<void*>(p)) U;
        }
    }
    // Copies and other constructor arguments go straight to the constructor, with no zero-fill.
    template <class U, class... Args> void construct(U* p, Args&&... args)
    {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
};

template <class TYPE, class ARG_TYPE = const TYPE&> class CArray
{
  public:
    using value_type = TYPE;

    int GetSize() const { return static_cast<int>(m_data.size()); }
    int GetCount() const { return GetSize(); }
    bool IsEmpty() const { return m_data.empty(); }
    int GetUpperBound() const { return GetSize() - 1; }

    // Resizes to newSize elements; the growth step is kept for MFC
    // compatibility, the storage itself grows geometrically.
    void SetSize(int newSize, int growBy = -1)
    {
        if (growBy >= 0)
            m_growBy = growBy;
        // A negative size is clamped to empty. New elements beyond the old size are zero-filled
        // through ZeroFillAllocator.
        m_data.resize(newSize > 0 ? static_cast<size_t>(newSize) : 0);
    }
    void RemoveAll()
    {
        m_data.clear();
        // shrink_to_fit also releases the storage, not only the elements.
        m_data.shrink_to_fit();
    }

    // Out-of-range indexes throw std::out_of_range instead of reading past the end.
    const TYPE& GetAt(int index) const { return m_data.at(Index(index)); }
    TYPE& GetAt(int index) { return m_data.at(Index(index)); }
    void SetAt(int index, ARG_TYPE element) { m_data.at(Index(index)) = element; }
    const TYPE& operator[](int index) const { return GetAt(index); }
    TYPE& operator[](int index) { return GetAt(index); }
    const TYPE* GetData() const { return m_data.data(); }
    TYPE* GetData() { return m_data.data(); }

    int Add(ARG_TYPE element)
    {
        m_data.push_back(element);
        return GetUpperBound();
    }
    void SetAtGrow(int index, ARG_TYPE element)
    {
        // Grows the array so that index becomes the last element. For example, with size 3 and
        // index 5 the size becomes 6, and elements 3 and 4 are zero-filled.
        if (index >= GetSize())
            SetSize(index + 1);
        SetAt(index, element);
    }
    int Append(const CArray& other)
    {
        // The return value is the old size, which is the index where the first appended element
        // lands.
        int first = GetSize();
        m_data.insert(m_data.end(), other.m_data.begin(), other.m_data.end());
        return first;
    }
    void Copy(const CArray& other) { m_data = other.m_data; }
    void InsertAt(int index, ARG_TYPE element, int count = 1)
    {
        if (index < 0 || count <= 0)
            return;
        // An index past the end first pads the array to that size, so the copies land at index.
        // For example, with size 2, InsertAt(4, x, 2) gives size 6.
        if (index > GetSize())
            SetSize(index);
        m_data.insert(m_data.begin() + index, static_cast<size_t>(count), element);
    }
    void RemoveAt(int index, int count = 1)
    {
        if (index < 0 || count <= 0 || index >= GetSize())
            return;
        auto first = m_data.begin() + index;
        // count is cut to what remains after index, so a count that is too large removes
        // everything from index to the end.
        m_data.erase(first, first + std::min(count, GetSize() - index));
    }

    auto begin() { return m_data.begin(); }
    auto end() { return m_data.end(); }
    auto begin() const { return m_data.begin(); }
    auto end() const { return m_data.end(); }

  private:
    static size_t Index(int index)
    {
        // Only negative indexes are caught here; vector::at catches indexes past the end.
        if (index < 0)
            throw std::out_of_range("CArray index out of range");
        return static_cast<size_t>(index);
    }

    std::vector<TYPE, ZeroFillAllocator<TYPE>> m_data;
    int m_growBy = 0;
};
