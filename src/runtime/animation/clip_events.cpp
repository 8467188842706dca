#include "runtime/animation/clip_events.h"

#include <cmath>

#include "base/reflection/type.h"
#include "runtime/animation/animation_clip.h"
#include "runtime/scene/scene_object.h"
#include "runtime/system/log.h"

namespace velk {
namespace {

/// The event's argument for a method that takes one of this type; empty when it takes none that an event has.
std::optional<Value> ArgumentFor(const Type& parameter, const AnimationEvent& event) {
    switch (parameter.Kind()) {
        case TypeKind::Text: return Value(event.stringParameter);
        case TypeKind::Signed: return Value(event.intParameter);
        case TypeKind::Float: return Value(event.floatParameter);
        case TypeKind::Handle: return event.objectReferenceParameter ? Value(event.objectReferenceParameter) : Value();
        default: return std::nullopt;
    }
}

void SendInRange(const AnimationClip& clip, SceneObject& target, float from, float to, bool includeFrom) {
    for (const AnimationEvent& event : clip.events)
        if ((event.time > from || (includeFrom && event.time == from)) && event.time <= to)
            ClipEvents::Send(event, target);
}

}  // namespace

void ClipEvents::Fire(const AnimationClip& clip, SceneObject& target, float from, float to, bool loop,
                      bool includeFrom) {
    if (clip.events.empty() || !(to >= from))
        return;
    const float length = clip.Length();
    if (!loop || !(length > 0)) {
        SendInRange(clip, target, from, std::min(to, std::max(length, 0.0f)), includeFrom);
        return;
    }
    // Each loop's events at their times from its start; one at the very end and one at the start of the next are
    // two events at the same moment, and both are sent.
    const float firstLoop = std::max(std::floor(from / length) - 1, 0.0f);
    const float lastLoop = std::min(std::floor(to / length), firstLoop + MAX_LOOPS);
    for (float cycle = firstLoop; cycle <= lastLoop; ++cycle) {
        const float start = cycle * length;
        for (const AnimationEvent& event : clip.events) {
            const float at = start + event.time;
            if ((at > from || (includeFrom && at == from)) && at <= to && event.time <= length)
                Send(event, target);
        }
    }
}

void ClipEvents::Send(const AnimationEvent& event, SceneObject& target) {
    // By index: a handler may add or remove components, and a copy would allocate for every event.
    for (std::size_t i = 0; i < target.Components().size(); ++i) {
        const Ref<Component> component = target.Components()[i];
        if (!component)
            continue;
        const Type* type = Type::Find(*component.BoxedTarget().type);
        if (!type)
            continue;
        const MethodInfo* method = type->FindMethod(event.functionName, 1);
        std::optional<Value> argument;
        if (method)
            argument = ArgumentFor(*method->parameters.front(), event);
        if (!argument) {
            method = type->FindMethod(event.functionName, 0);
            if (!method)
                continue;
        }
        Log::Guard([&] {
            if (argument)
                method->Invoke(component.BoxedTarget(), std::span(&*argument, 1));
            else
                method->Invoke(component.BoxedTarget());
        });
    }
}

}  // namespace velk
