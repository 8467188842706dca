#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <memory>
#include <vector>

namespace velk::ZoEGame {

/// Kept rows by integer key, in one open-addressed array: a look-up reads one slot, or a few neighbouring ones,
/// instead of a bucket and a node that lies wherever it was allocated. Rows are only added, or all dropped at once.
class RowIndex {
public:
    using Row = std::shared_ptr<const void>;

    /// Null when nothing is kept under the key; a kept row may itself be null.
    const Row* Find(int key) const {
        if (m_count == 0)
            return nullptr;
        for (std::size_t at = Home(key);; at = (at + 1) & m_mask) {
            const Slot& slot = m_slots[at];
            if (!slot.isUsed)
                return nullptr;
            if (slot.key == key)
                return &slot.row;
        }
    }

    /// The row kept under the key, made null when there was none.
    Row& operator[](int key) {
        // At most half full, so that runs of taken slots stay short.
        if (2 * (m_count + 1) > m_slots.size())
            Grow();
        Slot* slot = &m_slots[Home(key)];
        for (std::size_t at = Home(key); slot->isUsed; slot = &m_slots[at = (at + 1) & m_mask])
            if (slot->key == key)
                return slot->row;
        *slot = {.row = nullptr, .key = key, .isUsed = true};
        ++m_count;
        return slot->row;
    }

    std::size_t size() const { return m_count; }

private:
    struct Slot {
        Row row;
        int key = 0;
        bool isUsed = false;
    };

    static constexpr std::size_t FIRST_CAPACITY = 16;

    /// Fibonacci hashing, so that keys in steps of a power of two spread too.
    std::size_t Home(int key) const {
        return static_cast<std::size_t>(
            (static_cast<std::uint64_t>(static_cast<std::uint32_t>(key)) * 0x9E37'79B9'7F4A'7C15ull) >> m_shift);
    }

    void Grow() {
        std::vector<Slot> old(std::max(FIRST_CAPACITY, 2 * m_slots.size()));
        old.swap(m_slots);
        m_mask = m_slots.size() - 1;
        m_shift = 64 - std::countr_zero(m_slots.size());
        m_count = 0;
        for (Slot& slot : old)
            if (slot.isUsed)
                (*this)[slot.key] = std::move(slot.row);
    }

    std::vector<Slot> m_slots;
    std::size_t m_mask = 0;
    int m_shift = 64;
    std::size_t m_count = 0;
};

}  // namespace velk::ZoEGame
