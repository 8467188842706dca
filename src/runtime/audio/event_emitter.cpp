/*
 * Starts and stops a sound event in answer to what happens to a scene object. `AudioEventHandler`
 * turns each callback into an `EmitterTrigger`, and `EventEmitter::HandleGameEvent` compares it
 * with the two chosen ones. `Play` and `Stop` can also be called directly; both work on the single
 * `m_instance`.
 */
#include "runtime/audio/event_emitter.h"

#include "base/reflection/describe.h"
#include "base/text/format.h"
#include "runtime/audio/audio_system.h"
#include "runtime/audio/event_description.h"
#include "runtime/system/log.h"

namespace velk {

VELK_REGISTER_ENUM(EmitterTrigger, "EmitterTrigger",
                   {{"None", EmitterTrigger::None},
                    {"ObjectStart", EmitterTrigger::ObjectStart},
                    {"ObjectDestroy", EmitterTrigger::ObjectDestroy},
                    {"TriggerEnter", EmitterTrigger::TriggerEnter},
                    {"TriggerExit", EmitterTrigger::TriggerExit},
                    {"CollisionEnter", EmitterTrigger::CollisionEnter},
                    {"CollisionExit", EmitterTrigger::CollisionExit},
                    {"ObjectEnable", EmitterTrigger::ObjectEnable},
                    {"ObjectDisable", EmitterTrigger::ObjectDisable},
                    {"ObjectMouseEnter", EmitterTrigger::ObjectMouseEnter},
                    {"ObjectMouseExit", EmitterTrigger::ObjectMouseExit},
                    {"ObjectMouseDown", EmitterTrigger::ObjectMouseDown},
                    {"ObjectMouseUp", EmitterTrigger::ObjectMouseUp}});

VELK_REGISTER_TYPE(EventEmitter, "EventEmitter")
    .Base<Component>()
    .Field("event", &EventEmitter::event)
    .Field("playEvent", &EventEmitter::playEvent)
    .Field("stopEvent", &EventEmitter::stopEvent)
    .Field("allowFadeout", &EventEmitter::allowFadeout)
    .Field("triggerOnce", &EventEmitter::triggerOnce)
    .Field("overrideAttenuation", &EventEmitter::overrideAttenuation)
    .Field("overrideMinDistance", &EventEmitter::overrideMinDistance)
    .Field("overrideMaxDistance", &EventEmitter::overrideMaxDistance);

void AudioEventHandler::OnContact(const Contact& contact) {
    // `Stay` has to leave here, as the test below would take it for an exit.
    if (contact.phase == Contact::Phase::Stay)
        return;
    const bool entered = contact.phase == Contact::Phase::Enter;
    if (contact.isTrigger)
        NotifyTrigger(entered);
    else
        NotifyCollision(entered);
}

void EventEmitter::HandleGameEvent(EmitterTrigger trigger) {
    // Two separate tests: with the same trigger for both, it plays and is then stopped at once. No
    // callback of the base class sends `None`, so choosing it switches that side off.
    if (trigger == playEvent)
        Play();
    if (trigger == stopEvent)
        Stop();
}

void EventEmitter::Play() {
    if ((triggerOnce && m_hasTriggered) || event.empty())
        return;
    // Set before the event is looked up, so with `triggerOnce` an unknown event uses up the one
    // play; an empty `event` does not.
    m_hasTriggered = true;
    // The stop comes first because `Release` turns the handle invalid and a released one-shot
    // would play on to its end.
    m_instance.Stop(StopMode::IMMEDIATE);
    m_instance.Release();
    m_instance = AudioSystem::Instance().CreateInstance(event);
    if (!m_instance.IsValid()) {
        Log::Warning(Format("There is no sound event '{0}' for {1}.", event, Name()));
        return;
    }
    for (const EventParameter& parameter : params)
        m_instance.SetParameterByName(parameter.name, parameter.value);
    // The setters ignore values that are not above 0, so the default of -1 keeps the event's own
    // distance.
    if (overrideAttenuation) {
        m_instance.SetMinimumDistance(overrideMinDistance);
        m_instance.SetMaximumDistance(overrideMaxDistance);
    }
    if (m_instance.GetDescription().Is3D())
        m_instance.AttachTo(GetTransform());
    m_instance.Start();
}

void EventEmitter::Stop() {
    m_instance.Stop(allowFadeout ? StopMode::ALLOWFADEOUT : StopMode::IMMEDIATE);
    // Released right after the stop, so a fade-out runs on without the handle and `IsPlaying`
    // already says false.
    m_instance.Release();
    m_instance = {};
}

bool EventEmitter::IsPlaying() const {
    return m_instance.GetPlaybackState() != PlaybackState::STOPPED;
}

}  // namespace velk
