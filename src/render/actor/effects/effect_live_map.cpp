/*
 * Appends effects to one vector and finds them by binary search. Removing an effect empties its
 * pointer but leaves the guid in place, so positions and order hold until Compact. Look-ups treat
 * an emptied entry as missing, and m_Gaps must equal the number of such entries, because Count
 * subtracts it.
 */
#include "render/actor/effects/effect_live_map.h"

#include <algorithm>

#include "render/actor/effects/effect_ctrl_base.h"

namespace velk::Quarv {
namespace {

std::uint32_t GuidOf(const EffectLiveMap::Entry& entry) {
    return entry.guid;
}

}  // namespace

void EffectLiveMap::Add(std::uint32_t guid, std::shared_ptr<EffectCtrlBase> effect) {
    // Half the room taken by gaps: close them before the vector would grow.
    if (m_Entries.size() == m_Entries.capacity() && m_Gaps * 2 >= m_Entries.size())
        Compact();
    m_Entries.push_back({guid, std::move(effect)});
}

std::size_t EffectLiveMap::LowerBound(std::uint32_t guid) const {
    return static_cast<std::size_t>(std::ranges::lower_bound(m_Entries, guid, {}, GuidOf) - m_Entries.begin());
}

const std::shared_ptr<EffectCtrlBase>* EffectLiveMap::Find(std::uint32_t guid) const {
    const std::size_t at = LowerBound(guid);
    if (at == m_Entries.size() || m_Entries[at].guid != guid || !m_Entries[at].effect)
        return nullptr;
    return &m_Entries[at].effect;
}

bool EffectLiveMap::Remove(std::uint32_t guid) {
    const std::size_t at = LowerBound(guid);
    if (at == m_Entries.size() || m_Entries[at].guid != guid || !m_Entries[at].effect)
        return false;
    m_Entries[at].effect.reset();
    ++m_Gaps;
    return true;
}

std::shared_ptr<EffectCtrlBase> EffectLiveMap::Take(std::uint32_t guid, const EffectCtrlBase* effect) {
    const std::size_t at = LowerBound(guid);
    if (at == m_Entries.size() || m_Entries[at].guid != guid || !m_Entries[at].effect ||
        m_Entries[at].effect.get() != effect)
        return nullptr;
    ++m_Gaps;
    // The move empties the entry's pointer, which is what marks the gap.
    return std::move(m_Entries[at].effect);
}

const EffectLiveMap::Entry* EffectLiveMap::Next(std::uint32_t guid) const {
    // The hint is used when its entry still carries the cursor's guid, even if that entry has
    // since been emptied; otherwise a search finds the place. With guids 2, 5 (emptied) and 9 and
    // the hint at 0, Next(2) starts at index 1, skips 5 and returns 9.
    std::size_t at =
        m_Hint < m_Entries.size() && m_Entries[m_Hint].guid == guid
            ? m_Hint + 1
            : static_cast<std::size_t>(std::ranges::upper_bound(m_Entries, guid, {}, GuidOf) - m_Entries.begin());
    while (at < m_Entries.size() && !m_Entries[at].effect)
        ++at;
    if (at == m_Entries.size())
        return nullptr;
    m_Hint = at;
    return &m_Entries[at];
}

void EffectLiveMap::Compact() {
    // Moves the entries, so pointers from Find and Next go stale and the hint must start over.
    std::erase_if(m_Entries, [](const Entry& entry) { return !entry.effect; });
    m_Gaps = 0;
    m_Hint = 0;
}

void EffectLiveMap::Clear() {
    m_Entries.clear();
    m_Gaps = 0;
    m_Hint = 0;
}

}  // namespace velk::Quarv
