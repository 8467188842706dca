#pragma once

#include <algorithm>
#include <optional>
#include <vector>

#include "base/errors.h"
#include "base/function_ref.h"

namespace velk {

/// An array and a count, for code that reuses one array. Slots beyond the count may hold stale values.
template <class T>
class GrowableList {
public:
    /// Negative, zero or positive.
    using CompareFunc = FunctionRef<int(const T&, const T&)>;

    /// Reads the count anew at each step, so the list may change during the walk.
    class Enumerator {
    public:
        explicit Enumerator(const GrowableList& list) : m_list(list) {}

        bool MoveNext() { return ++m_index < m_list.size; }
        decltype(auto) Current() const { return m_list[m_index]; }
        [[noreturn]] void Reset() { throw NotSupportedException("The walk cannot be reset."); }

    private:
        const GrowableList& m_list;
        int m_index = -1;
    };

    /// Checked against the capacity, not the count.
    decltype(auto) operator[](int i) { return At(buffer, i); }
    decltype(auto) operator[](int i) const { return At(buffer, i); }
    Enumerator GetEnumerator() const { return Enumerator(*this); }

    void Add(T item) { Insert(size, std::move(item)); }

    /// Appends when `index` is outside the list.
    void Insert(int index, T item) {
        if (size >= std::ssize(buffer))
            buffer.resize(std::max(2 * buffer.size(), MIN_CAPACITY));
        const bool inside = IsInside(index);
        (*this)[size++] = std::move(item);
        if (inside)
            std::rotate(buffer.begin() + index, End() - 1, End());
    }

    /// -1 when it is absent.
    int IndexOf(const T& item) const {
        for (int i = 0; i < size; ++i)
            if ((*this)[i] == item)
                return i;
        return -1;
    }

    bool Contains(const T& item) const { return IndexOf(item) >= 0; }

    bool Remove(const T& item) {
        const int index = IndexOf(item);
        RemoveAt(index);
        return index >= 0;
    }

    /// Ignores an index outside the list.
    void RemoveAt(int index) {
        if (!IsInside(index))
            return;
        std::move(buffer.begin() + index + 1, End(), buffer.begin() + index);
        Pop();
    }

    /// The default value when it is empty.
    T Pop() { return size > 0 ? std::exchange((*this)[--size], T()) : T(); }

    /// None while there is no buffer.
    std::optional<std::vector<T>> ToArray() const {
        return buffer.empty() ? std::nullopt : std::optional(std::vector<T>(buffer.begin(), End()));
    }

    /// Keeps the buffer.
    void Clear() { size = 0; }

    void Release() {
        Clear();
        Trim();
    }

    /// Cuts the capacity down to the count.
    void Trim() { buffer = std::vector<T>(buffer.begin(), End()); }

    /// A stable bubble sort, which skips the start that it has found in order.
    void Sort(CompareFunc comparer) {
        int start = 0;
        for (bool changed = true; changed;) {
            changed = false;
            for (int i = start; i < size - 1; ++i) {
                if (comparer((*this)[i], (*this)[i + 1]) > 0) {
                    std::swap(buffer[i], buffer[i + 1]);
                    changed = true;
                } else if (!changed) {
                    start = std::max(i - 1, 0);
                }
            }
        }
    }

    /// Its size is the capacity; empty stands for no buffer.
    std::vector<T> buffer;
    int size = 0;

private:
    static constexpr std::size_t MIN_CAPACITY = 32;

    bool IsInside(int index) const { return index >= 0 && index < Filled(); }
    /// `size` is anyone's to write.
    int Filled() const { return std::clamp(size, 0, static_cast<int>(buffer.size())); }
    auto End() { return buffer.begin() + Filled(); }
    auto End() const { return buffer.begin() + Filled(); }
};

}  // namespace velk
