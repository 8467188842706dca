#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace velk::Quarv {

class EffectCtrlBase;

/// The effect manager's controllers by guid, walked in the order of admission. Guids only grow, so the entries stay
/// sorted by guid: a look-up is a binary search, a removal leaves a gap that a later `Compact` closes, and a cursor
/// (the last guid visited) stays good whatever is added or removed meanwhile. Once its capacity has grown to the
/// number of live effects it allocates nothing.
class EffectLiveMap {
public:
    struct Entry {
        std::uint32_t guid;
        /// Empty for a removed entry.
        std::shared_ptr<EffectCtrlBase> effect;
    };

    /// `guid` must be larger than every guid added before.
    void Add(std::uint32_t guid, std::shared_ptr<EffectCtrlBase> effect);
    /// Null when missing.
    const std::shared_ptr<EffectCtrlBase>* Find(std::uint32_t guid) const;
    /// False when missing.
    bool Remove(std::uint32_t guid);
    /// Removes the entry of `guid` only while it holds `effect`, and hands that over; empty otherwise.
    std::shared_ptr<EffectCtrlBase> Take(std::uint32_t guid, const EffectCtrlBase* effect);
    /// The first entry after `guid` (0 for the first of all), or null at the end.
    const Entry* Next(std::uint32_t guid) const;
    /// Closes the gaps.
    void Compact();
    void Clear();

    std::size_t Count() const { return m_Entries.size() - m_Gaps; }

private:
    std::size_t LowerBound(std::uint32_t guid) const;

    std::vector<Entry> m_Entries;
    std::size_t m_Gaps = 0;
    /// Where the last `Next` stopped: a walk goes on from there without a search.
    mutable std::size_t m_Hint = 0;
};

}  // namespace velk::Quarv
