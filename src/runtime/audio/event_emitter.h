#pragma once

#include <string>
#include <vector>

#include "runtime/audio/audio_types.h"
#include "runtime/audio/event_instance.h"
#include "runtime/physics/collider.h"
#include "runtime/scene/component.h"
#include "runtime/ui/events/handlers.h"

namespace velk {

/// The moments of a scene object at which an emitter may start or stop its event.
enum class EmitterTrigger {
    None = 0,
    ObjectStart = 1,
    ObjectDestroy = 2,
    TriggerEnter = 3,
    TriggerExit = 4,
    CollisionEnter = 5,
    CollisionExit = 6,
    ObjectEnable = 7,
    ObjectDisable = 8,
    ObjectMouseEnter = 9,
    ObjectMouseExit = 10,
    ObjectMouseDown = 11,
    ObjectMouseUp = 12,
};

/// Reports its object's start, destruction, enabling, pointer events and the beginning and end of its trigger and
/// collision contacts, each as one `HandleGameEvent`.
class AudioEventHandler : public Component,
                          public IContactListener,
                          public IPointerEnterHandler,
                          public IPointerExitHandler,
                          public IPointerDownHandler,
                          public IPointerUpHandler {
public:
    void OnStart() override { HandleGameEvent(EmitterTrigger::ObjectStart); }
    void OnEnable() override { HandleGameEvent(EmitterTrigger::ObjectEnable); }
    void OnDisable() override { HandleGameEvent(EmitterTrigger::ObjectDisable); }
    void OnDestroy() override { HandleGameEvent(EmitterTrigger::ObjectDestroy); }
    void OnPointerEnter(PointerEventData&) override { HandleGameEvent(EmitterTrigger::ObjectMouseEnter); }
    void OnPointerExit(PointerEventData&) override { HandleGameEvent(EmitterTrigger::ObjectMouseExit); }
    void OnPointerDown(PointerEventData&) override { HandleGameEvent(EmitterTrigger::ObjectMouseDown); }
    void OnPointerUp(PointerEventData&) override { HandleGameEvent(EmitterTrigger::ObjectMouseUp); }

    /// The physics world's contacts of its object: their enter and exit, not each step that they last.
    void OnContact(const Contact& contact) override;

    /// A contact of its object's trigger or collider beginning or ending.
    void NotifyTrigger(bool entered) {
        HandleGameEvent(entered ? EmitterTrigger::TriggerEnter : EmitterTrigger::TriggerExit);
    }
    void NotifyCollision(bool entered) {
        HandleGameEvent(entered ? EmitterTrigger::CollisionEnter : EmitterTrigger::CollisionExit);
    }

protected:
    virtual void HandleGameEvent(EmitterTrigger trigger) = 0;
};

/// Plays the event at `event` when `playEvent` happens and stops it at `stopEvent`. A 3D event follows the object.
class EventEmitter : public AudioEventHandler {
public:
    std::string event;
    EmitterTrigger playEvent = EmitterTrigger::ObjectStart;
    EmitterTrigger stopEvent = EmitterTrigger::ObjectDestroy;
    bool allowFadeout = true;
    /// Plays on the first `playEvent` only.
    bool triggerOnce = false;
    std::vector<EventParameter> params;
    bool overrideAttenuation = false;
    float overrideMinDistance = -1;
    float overrideMaxDistance = -1;

    /// Starts anew, releasing what it played before. An unknown event logs a warning and plays nothing.
    void Play();
    void Stop();
    bool IsPlaying() const;
    const EventInstance& Instance() const { return m_instance; }

protected:
    void HandleGameEvent(EmitterTrigger trigger) override;

private:
    EventInstance m_instance;
    bool m_hasTriggered = false;
};

}  // namespace velk
