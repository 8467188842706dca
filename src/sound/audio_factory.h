#pragma once

#include <array>
#include <cstdint>

#include "sound/sound_info.h"

namespace velk {

/// Sound ids and the pool of request records. Main thread only.
class AudioFactory {
public:
    /// A released record is kept only while the pool holds this many or fewer, so it can reach one more.
    static constexpr std::size_t MAXPOOLNUM = 500;

    /// The next sound id: counts up from 1, and starts at 1 again after the largest value.
    static std::int64_t ID();
    /// A record from the pool, or a new one, with the next id.
    static SoundInfo::Ptr GetInPool();
    static SoundInfo::Ptr CreatSoundEntity() { return GetInPool(); }
    /// Releases the record and keeps it while there is room; null is ignored.
    static void SetInPool(const SoundInfo::Ptr& info);
    /// Writes the pool's size to the error log.
    static void log();

    static std::size_t PoolCount() { return _poolCount; }

    /// The id that `ID` gives next.
    static inline std::int64_t _id = 1;

private:
    /// The pool is a queue, oldest record first, on a ring that never grows, so pooling allocates nothing.
    static inline std::array<SoundInfo::Ptr, MAXPOOLNUM + 1> _sounInfoPool;
    static inline std::size_t _poolFront = 0;
    static inline std::size_t _poolCount = 0;
};

}  // namespace velk
