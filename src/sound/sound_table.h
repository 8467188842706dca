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

    SoundInfo::Ptr* TryGet(std::int64_t id) {
        const auto found = Find(id);
        return found != m_entries.end() && found->first == id ? &found->second : nullptr;
    }
    const SoundInfo::Ptr* TryGet(std::int64_t id) const { return const_cast<SoundTable*>(this)->TryGet(id); }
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

    void clear() { m_entries.clear(); }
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
};

}  // namespace velk
