/*
 * Lends out SoundInfo objects, taken from a pool when one is waiting there, and gives each a new
 * ID on the way out and a release on the way back.
 */
#include "input_camera_audio/audio/audio_factory.h"

#include <limits>

#include "app/support/d.h"

namespace velk {

std::int64_t AudioFactory::ID() {
    // Wraps to 1 at the largest value, since the increment below would overflow.
    if (_id == std::numeric_limits<std::int64_t>::max())
        _id = 1;
    return _id++;
}

SoundInfo::Ptr AudioFactory::GetInPool() {
    SoundInfo::Ptr info;
    if (_sounInfoPool.empty()) {
        info = std::make_shared<SoundInfo>();
    } else {
        info = std::move(_sounInfoPool.front());
        _sounInfoPool.pop_front();
    }
    info->SetId(ID());
    return info;
}

void AudioFactory::SetInPool(const SoundInfo::Ptr& info) {
    if (!info)
        return;
    info->Release();
    if (_sounInfoPool.size() <= MAXPOOLNUM)
        _sounInfoPool.push_back(info);
}

void AudioFactory::log() {
    D::error("--------------soundInfo pool 数量:" + std::to_string(_sounInfoPool.size()));
}

}  // namespace velk
