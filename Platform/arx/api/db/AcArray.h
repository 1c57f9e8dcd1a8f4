// A growable array with the members the plug-in uses (append, length, index,
// setLogicalLength, isEmpty). Indexes are checked by the standard library in
// debug builds only, as the callers pass valid indexes.
#pragma once

#include <cstddef>
#include <vector>

template <class T> class AcArray
{
  public:
    AcArray() = default;

    int append(const T& value)
    {
        m_items.push_back(value);
        return static_cast<int>(m_items.size()) - 1;
    }
    int length() const { return static_cast<int>(m_items.size()); }
    bool isEmpty() const { return m_items.empty(); }
    AcArray& setLogicalLength(int n)
    {
        m_items.resize(n < 0 ? 0 : static_cast<size_t>(n));
        return *this;
    }
    bool contains(const T& value) const
    {
        for (const T& item : m_items)
            if (item == value)
                return true;
        return false;
    }

    T& operator[](int i) { return m_items[static_cast<size_t>(i)]; }
    const T& operator[](int i) const { return m_items[static_cast<size_t>(i)]; }
    T& at(int i) { return m_items.at(static_cast<size_t>(i)); }
    const T& at(int i) const { return m_items.at(static_cast<size_t>(i)); }

    auto begin() { return m_items.begin(); }
    auto end() { return m_items.end(); }
    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }

  private:
    std::vector<T> m_items;
};

using AcGeDoubleArray = AcArray<double>;
// Entities handed out by explode (AcDbEntity pointers) and taken by acisOut.
using AcDbVoidPtrArray = AcArray<void*>;
