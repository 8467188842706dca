/*
 * Hands out request records with fresh ids, reusing released ones first in, first out from a fixed
 * ring.
 */
#include "sound/audio_factory.h"

#include <limits>

#include "app/support/d.h"

namespace velk {

std::int64_t AudioFactory::ID() {
    // Resetting here avoids signed overflow; the largest value itself is not handed out.
    if (_id == std::numeric_limits<std::int64_t>::max())
        _id = 1;
    return _id++;
}

SoundInfo::Ptr AudioFactory::GetInPool() {
    SoundInfo::Ptr info;
    if (_poolCount == 0) {
        info = std::make_shared<SoundInfo>();
    } else {
        info = std::move(_sounInfoPool[_poolFront]);
        _poolFront = (_poolFront + 1) % _sounInfoPool.size();
        --_poolCount;
    }
    info->SetId(ID());
    return info;
}

void AudioFactory::SetInPool(const SoundInfo::Ptr& info) {
    if (!info)
        return;
    info->Release();
    // With 501 slots, front 499 and count 3, the record goes to slot (499 + 3) % 501 = 1.
    if (_poolCount <= MAXPOOLNUM)
        _sounInfoPool[(_poolFront + _poolCount++) % _sounInfoPool.size()] = info;
}

void AudioFactory::log() {
    D::error("--------------soundInfo pool 数量:" + std::to_string(_poolCount));
}

}  // namespace velk
