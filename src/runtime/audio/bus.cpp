/*
 * Carries out the calls on a `Bus` handle, which holds only an id. Each call looks the bus up in
 * the engine afresh, so the settings live there and copies of a handle share them. For an id that
 * finds no bus, the setters answer `ERR_INVALID_HANDLE` and the getters give an empty, zero or
 * false value.
 */
#include "runtime/audio/bus.h"

#include <algorithm>

#include "runtime/audio/audio_engine.h"

namespace velk {
namespace {

AudioEngine::BusState* Find(detail::AudioId id) {
    return AudioSystemAccess::Engine().GetBusState(id);
}

}  // namespace

bool Bus::IsValid() const {
    return Find(m_id) != nullptr;
}

std::string Bus::Path() const {
    const auto* bus = Find(m_id);
    return bus ? bus->path : std::string();
}

AudioResult Bus::SetVolume(float volume) {
    auto* bus = Find(m_id);
    if (!bus)
        return AudioResult::ERR_INVALID_HANDLE;
    // -0.5 is stored as 0, while 2 stays 2.
    bus->volume = std::max(volume, 0.0f);
    return AudioResult::OK;
}

float Bus::GetVolume() const {
    const auto* bus = Find(m_id);
    return bus ? bus->volume : 0;
}

AudioResult Bus::SetMute(bool mute) {
    auto* bus = Find(m_id);
    if (!bus)
        return AudioResult::ERR_INVALID_HANDLE;
    bus->mute = mute;
    return AudioResult::OK;
}

bool Bus::GetMute() const {
    const auto* bus = Find(m_id);
    return bus && bus->mute;
}

AudioResult Bus::SetPaused(bool paused) {
    auto* bus = Find(m_id);
    if (!bus)
        return AudioResult::ERR_INVALID_HANDLE;
    bus->paused = paused;
    return AudioResult::OK;
}

bool Bus::GetPaused() const {
    const auto* bus = Find(m_id);
    return bus && bus->paused;
}

AudioResult Bus::StopAllEvents(StopMode mode) {
    if (!Find(m_id))
        return AudioResult::ERR_INVALID_HANDLE;
    // `StopBus` gets only the index, not the whole id, so the check above has to come first.
    AudioSystemAccess::Engine().StopBus(m_id.index, mode);
    return AudioResult::OK;
}

}  // namespace velk
