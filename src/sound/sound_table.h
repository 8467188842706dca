#pragma once

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "sound/sound_info.h"

namespace velk {

/// The registered requests by sound id, kept sorted in one array. Ids only grow, so a new one goes at the end and,
/// once warm, nothing is allocated. Main thread only.
class SoundTable {
public:
    using Entry = std::pair<std::int64_t, SoundInfo::Ptr>;

    /// Null also for an entry that was vacated and not yet compacted away.
    SoundInfo::Ptr* TryGet(std::int64_t id) {
        const auto found = Find(id);
        return found != m_entries.end() && found->first == id && found->second ? &found->second : nullptr;
    }
    const SoundInfo::Ptr* TryGet(std::int64_t id) const { return const_cast<SoundTable*>(this)->TryGet(id); }
    /// The same for a walk from the newest id down, which steps through the table instead of searching it: `cursor`
    /// starts at `size()` and is kept from one call to the next. Ids out of that order are searched for.
    SoundInfo::Ptr* TryGetDescending(std::int64_t id, std::size_t& cursor) {
        cursor = std::min(cursor, m_entries.size());
        while (cursor > 0 && m_entries[cursor - 1].first > id)
            --cursor;
        if (cursor == 0 || m_entries[cursor - 1].first != id)
            return TryGet(id);
        SoundInfo::Ptr& found = m_entries[cursor - 1].second;
        return found ? &found : nullptr;
    }
    SoundInfo::Ptr GetOrDefault(std::int64_t id) const {
        const SoundInfo::Ptr* found = TryGet(id);
        return found ? *found : nullptr;
    }

    void insert_or_assign(std::int64_t id, SoundInfo::Ptr info) {
        const auto at = Find(id);
        if (at != m_entries.end() && at->first == id)
            at->second = std::move(info);
        else
            m_entries.insert(at, {id, std::move(info)});
    }

    bool erase(std::int64_t id) {
        const auto found = Find(id);
        if (found == m_entries.end() || found->first != id)
            return false;
        m_entries.erase(found);
        return true;
    }

    /// Empties the entry but leaves it in place until `Compact`, so that a sweep that drops many moves the rest
    /// once rather than once for each.
    bool Vacate(std::int64_t id) {
        SoundInfo::Ptr* found = TryGet(id);
        if (!found)
            return false;
        *found = nullptr;
        m_vacated = true;
        return true;
    }
    /// Drops the vacated entries.
    void Compact() {
        if (std::exchange(m_vacated, false))
            std::erase_if(m_entries, [](const Entry& entry) { return !entry.second; });
    }

    void clear() {
        m_entries.clear();
        m_vacated = false;
    }
    std::size_t size() const { return m_entries.size(); }
    bool empty() const { return m_entries.empty(); }
    std::vector<Entry>::const_iterator begin() const { return m_entries.begin(); }
    std::vector<Entry>::const_iterator end() const { return m_entries.end(); }

private:
    std::vector<Entry>::iterator Find(std::int64_t id) {
        // The newest first: that is where a sound that was just asked for is.
        if (m_entries.empty() || m_entries.back().first < id)
            return m_entries.end();
        return std::ranges::lower_bound(m_entries, id, {}, &Entry::first);
    }

    std::vector<Entry> m_entries;
    bool m_vacated = false;
};

}  // namespace velk
