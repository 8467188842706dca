/*
 * Answers for an event by looking its id up in the engine at each call; the handle keeps nothing
 * of the bank. The plain getters read the `BankEvent` and give an empty, zero or false value when
 * there is none. Calls about instances and samples go on to the engine, and loading or unloading
 * samples acts on the event's whole bank.
 */
#include "runtime/audio/event_description.h"

#include "runtime/audio/audio_engine.h"

namespace velk {
namespace {

const BankEvent* EventOf(detail::AudioId id) {
    return AudioSystemAccess::Engine().GetEvent(id);
}

}  // namespace

bool EventDescription::IsValid() const {
    return EventOf(m_id) != nullptr;
}

std::string EventDescription::Path() const {
    const BankEvent* event = EventOf(m_id);
    return event ? event->path : std::string();
}

bool EventDescription::Is3D() const {
    const BankEvent* event = EventOf(m_id);
    return event && event->is3D;
}

// False for an invalid handle too, so false alone does not mean that the event loops.
bool EventDescription::IsOneShot() const {
    const BankEvent* event = EventOf(m_id);
    return event && !event->loop;
}

float EventDescription::MinimumDistance() const {
    const BankEvent* event = EventOf(m_id);
    return event ? event->minDistance : 0;
}

float EventDescription::MaximumDistance() const {
    const BankEvent* event = EventOf(m_id);
    return event ? event->maxDistance : 0;
}

float EventDescription::FadeOutTime() const {
    const BankEvent* event = EventOf(m_id);
    return event ? event->fadeOut : 0;
}

std::vector<std::string> EventDescription::ParameterNames() const {
    std::vector<std::string> names;
    if (const BankEvent* event = EventOf(m_id))
        for (const BankParameter& parameter : event->parameters)
            names.push_back(parameter.name);
    return names;
}

std::string EventDescription::BusPath() const {
    const BankEvent* event = EventOf(m_id);
    if (!event)
        return {};
    // The event stores its bus as text. `GetBus` turns that into an id, and the answer is the path
    // of the bus found, not the event's own text.
    const auto* bus = AudioSystemAccess::Engine().GetBusState(AudioSystemAccess::Engine().GetBus(event->bus));
    return bus ? bus->path : std::string();
}

EventInstance EventDescription::CreateInstance() const {
    return AudioSystemAccess::MakeInstance(AudioSystemAccess::Engine().CreateInstance(m_id));
}

int EventDescription::InstanceCount() const {
    return AudioSystemAccess::Engine().InstanceCountOf(m_id);
}

AudioResult EventDescription::ReleaseAllInstances() const {
    return AudioSystemAccess::Engine().ReleaseInstancesOf(m_id);
}

AudioResult EventDescription::LoadSampleData() const {
    AudioEngine& engine = AudioSystemAccess::Engine();
    // Tested first so that `BankIdOf` is asked only about an event that exists.
    return IsValid() ? engine.LoadSamples(engine.BankIdOf(m_id)) : AudioResult::ERR_INVALID_HANDLE;
}

AudioResult EventDescription::UnloadSampleData() const {
    AudioEngine& engine = AudioSystemAccess::Engine();
    // Aimed at the bank, not at this event's sounds alone.
    return IsValid() ? engine.UnloadSamples(engine.BankIdOf(m_id)) : AudioResult::ERR_INVALID_HANDLE;
}

LoadingState EventDescription::GetSampleLoadingState() const {
    return AudioSystemAccess::Engine().EventSampleState(m_id);
}

}  // namespace velk
