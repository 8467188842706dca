/*
 * Carries out the calls on an `EventInstance` handle by finding the engine's `Instance` for its id
 * each time. Simple setters go through `Change` and simple getters through `Get`, which deal with
 * an invalid handle in one place. Calls that hand on the engine's own answer, work with parameters
 * or release the instance do the lookup themselves.
 */
#include "runtime/audio/event_instance.h"

#include <algorithm>

#include "runtime/audio/audio_engine.h"
#include "runtime/scene/transform.h"

namespace velk {
namespace {

AudioEngine::Instance* Find(detail::AudioId id) {
    return AudioSystemAccess::Engine().GetInstance(id);
}

/// Runs `change` on the instance, or answers that the handle is invalid.
template <class Edit>
AudioResult Change(detail::AudioId id, Edit change) {
    // `OK` means only that the instance was found: an edit may ignore its value and the answer is
    // the same.
    AudioEngine::Instance* instance = Find(id);
    if (!instance)
        return AudioResult::ERR_INVALID_HANDLE;
    change(*instance);
    return AudioResult::OK;
}

/// A value of the instance, or `fallback` for an invalid handle.
template <class Read, class T>
T Get(detail::AudioId id, Read read, T fallback) {
    // `T` comes from the fallback alone, so a float getter must pass `0.0f`. With a plain `0` it
    // would be `int`, and a volume of 0.8 would come back as 0.
    const AudioEngine::Instance* instance = Find(id);
    return instance ? read(*instance) : fallback;
}

}  // namespace

bool EventInstance::IsValid() const {
    return Find(m_id) != nullptr;
}

std::string EventInstance::Path() const {
    const AudioEngine::Instance* instance = Find(m_id);
    return instance ? AudioSystemAccess::Engine().PathOf(*instance) : std::string();
}

EventDescription EventInstance::GetDescription() const {
    const AudioEngine::Instance* instance = Find(m_id);
    return AudioSystemAccess::MakeEvent(instance ? AudioSystemAccess::Engine().DescriptionOf(*instance)
                                                 : detail::AudioId{});
}

AudioResult EventInstance::Start() {
    AudioEngine::Instance* instance = Find(m_id);
    // Not through `Change`, as the engine's own result is handed on.
    return instance ? AudioSystemAccess::Engine().Start(*instance) : AudioResult::ERR_INVALID_HANDLE;
}

AudioResult EventInstance::Stop(StopMode mode) {
    return Change(m_id, [mode](AudioEngine::Instance& instance) { AudioSystemAccess::Engine().Stop(instance, mode); });
}

PlaybackState EventInstance::GetPlaybackState() const {
    return Get(
        m_id, [](const AudioEngine::Instance& instance) { return instance.state; }, PlaybackState::STOPPED);
}

AudioResult EventInstance::SetPaused(bool paused) {
    return Change(m_id, [paused](AudioEngine::Instance& instance) { instance.paused = paused; });
}

bool EventInstance::GetPaused() const {
    return Get(
        m_id, [](const AudioEngine::Instance& instance) { return instance.paused; }, false);
}

AudioResult EventInstance::SetVolume(float volume) {
    // -1 is stored as 0; there is no upper limit, so 2 stays 2.
    return Change(m_id, [volume](AudioEngine::Instance& instance) { instance.volume = std::max(volume, 0.0f); });
}

float EventInstance::GetVolume() const {
    return Get(
        m_id, [](const AudioEngine::Instance& instance) { return instance.volume; }, 0.0f);
}

AudioResult EventInstance::SetPitch(float pitch) {
    // Written as a negated test so that NaN is turned away along with 0 and negative values. The
    // pitch then stays as it was.
    if (!(pitch > 0))
        return IsValid() ? AudioResult::OK : AudioResult::ERR_INVALID_HANDLE;
    return Change(m_id, [pitch](AudioEngine::Instance& instance) { instance.pitch = pitch; });
}

float EventInstance::GetPitch() const {
    return Get(
        m_id, [](const AudioEngine::Instance& instance) { return instance.pitch; }, 0.0f);
}

AudioResult EventInstance::SetParameterByName(std::string_view name, float value) {
    AudioEngine::Instance* instance = Find(m_id);
    if (!instance)
        return AudioResult::ERR_INVALID_HANDLE;
    AudioEngine& engine = AudioSystemAccess::Engine();
    const int index = engine.ParameterIndex(*instance, name);
    // Has to come before `ParameterAt`, whose result is dereferenced without a further test.
    if (index < 0)
        return AudioResult::ERR_PARAMETER_NOT_FOUND;
    // One index serves both the event's parameters and the instance's values, so the two lists
    // must keep the same order.
    const BankParameter& parameter = *engine.ParameterAt(*instance, index);
    // Only NaN differs from itself. `std::clamp` would hand it through, so it is skipped and the
    // old value stays. With a range of 0 to 1, 1.5 is stored as 1.
    if (value == value)
        instance->parameters[index] = std::clamp(value, parameter.minimum, parameter.maximum);
    return AudioResult::OK;
}

float EventInstance::GetParameterByName(std::string_view name) const {
    const AudioEngine::Instance* instance = Find(m_id);
    if (!instance)
        return 0;
    const int index = AudioSystemAccess::Engine().ParameterIndex(*instance, name);
    // 0 can also be a real value, so it does not tell an unknown name from a parameter that stands
    // at 0.
    return index < 0 ? 0 : instance->parameters[index];
}

AudioResult EventInstance::SetMinimumDistance(float distance) {
    return Change(m_id, [distance](AudioEngine::Instance& instance) {
        // 0, negative values and NaN leave the present distance in place.
        if (distance > 0)
            instance.minDistance = distance;
    });
}

AudioResult EventInstance::SetMaximumDistance(float distance) {
    return Change(m_id, [distance](AudioEngine::Instance& instance) {
        if (distance > 0)
            instance.maxDistance = distance;
    });
}

float EventInstance::MinimumDistance() const {
    return Get(
        m_id, [](const AudioEngine::Instance& instance) { return instance.minDistance; }, 0.0f);
}

float EventInstance::MaximumDistance() const {
    return Get(
        m_id, [](const AudioEngine::Instance& instance) { return instance.maxDistance; }, 0.0f);
}

AudioResult EventInstance::Set3DAttributes(const Attributes3D& attributes) {
    return Change(m_id, [&attributes](AudioEngine::Instance& instance) { instance.attributes = attributes; });
}

Attributes3D EventInstance::Get3DAttributes() const {
    return Get(
        m_id, [](const AudioEngine::Instance& instance) { return instance.attributes; }, Attributes3D{});
}

AudioResult EventInstance::AttachTo(const Ref<Transform>& transform) {
    return Change(m_id, [&transform](AudioEngine::Instance& instance) {
        instance.attached = transform;
        // Placed at once instead of at the next update, so an instance started right after this
        // begins at the transform's position. An empty transform only detaches: the last
        // attributes stay.
        if (transform)
            instance.attributes = {transform->Position(), {}, transform->Forward(), transform->Up()};
    });
}

AudioResult EventInstance::Release() {
    // A second release, through this handle or a copy of it, ends here with the error, as the
    // first one made the id invalid.
    if (!IsValid())
        return AudioResult::ERR_INVALID_HANDLE;
    AudioSystemAccess::Engine().ReleaseInstance(m_id);
    return AudioResult::OK;
}

bool EventInstance::IsVirtual() const {
    return Get(
        m_id,
        [](const AudioEngine::Instance& instance) {
            // Lacking a voice is not enough: a stopped instance without one is not virtual, since
            // it has nothing to play.
            return instance.voice < 0 && instance.state != PlaybackState::STOPPED;
        },
        false);
}

}  // namespace velk
