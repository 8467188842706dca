#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace velk {

/// The place of an item that is in no `SlotList`.
inline constexpr std::uint32_t NO_LIST_SLOT = ~0u;

/// The members of a list that items join and leave often, kept in the order they joined. Each item carries its own
/// place in the list (`SLOT`, which must start as `NO_LIST_SLOT`), so that leaving is one write: the place is left
/// empty, and the gaps are closed when the list is next read. Once the list has grown to its largest size nothing
/// allocates.
template <class Item, std::uint32_t Item::*SLOT>
class SlotList {
public:
    /// Nothing when `item` is in the list already.
    void Add(Item& item) {
        if (item.*SLOT != NO_LIST_SLOT)
            return;
        // A list that is seldom read must not grow with its gaps.
        if (m_items.size() == m_items.capacity() && m_gaps > 0)
            CloseGaps();
        item.*SLOT = static_cast<std::uint32_t>(m_items.size());
        m_items.push_back(&item);
    }

    /// Nothing when `item` is not in the list.
    void Remove(Item& item) {
        const std::uint32_t slot = item.*SLOT;
        if (slot == NO_LIST_SLOT)
            return;
        item.*SLOT = NO_LIST_SLOT;
        m_items[slot] = nullptr;
        ++m_gaps;
    }

    /// The members in the order they joined; good until one is added or removed.
    std::span<Item* const> Items() {
        if (m_gaps > 0)
            CloseGaps();
        return m_items;
    }

private:
    void CloseGaps() {
        std::erase(m_items, nullptr);
        for (std::uint32_t slot = 0; slot < m_items.size(); ++slot)
            m_items[slot]->*SLOT = slot;
        m_gaps = 0;
    }

    std::vector<Item*> m_items;
    std::size_t m_gaps = 0;
};

}  // namespace velk
