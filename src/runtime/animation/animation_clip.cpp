/*
 * Keeps a clip's curves and events in shape and maps running time onto clip time. `SetCurve` and
 * `AddEvent` hold the two lists to one curve per binding and to time order, and `Length` reads the
 * clip's end from them. `WrapTime` turns an unwrapped time into one within that length;
 * `SampleAnimation` feeds it to a temporary `PoseMixer` for a single pose.
 */
#include "runtime/animation/animation_clip.h"

#include <algorithm>
#include <cmath>

#include "base/math/scalar.h"
#include "base/reflection/describe.h"
#include "runtime/animation/pose_mixer.h"
#include "runtime/scene/scene_object.h"

namespace velk {

VELK_REGISTER_ENUM(AnimationWrapMode, "AnimationWrapMode",
                   {{"Default", AnimationWrapMode::Default},
                    {"Once", AnimationWrapMode::Once},
                    {"Loop", AnimationWrapMode::Loop},
                    {"PingPong", AnimationWrapMode::PingPong},
                    {"ClampForever", AnimationWrapMode::ClampForever}});
VELK_REGISTER_TYPE(CurveBinding, "CurveBinding")
    .Field("path", &CurveBinding::path)
    .Field("type", &CurveBinding::type)
    .Field("property", &CurveBinding::property);
VELK_REGISTER_TYPE(ClipCurve, "ClipCurve").Field("binding", &ClipCurve::binding).Field("curve", &ClipCurve::curve);
VELK_REGISTER_TYPE(AnimationEvent, "AnimationEvent")
    .Field("time", &AnimationEvent::time)
    .Field("functionName", &AnimationEvent::functionName)
    .Field("stringParameter", &AnimationEvent::stringParameter)
    .Field("intParameter", &AnimationEvent::intParameter)
    .Field("floatParameter", &AnimationEvent::floatParameter)
    .Field("objectReferenceParameter", &AnimationEvent::objectReferenceParameter);
VELK_REGISTER_TYPE(AnimationClip, "AnimationClip");

void AnimationClip::Describe(TypeBuilder<AnimationClip>& type) {
    type.Base<Asset>()
        .Field("curves", &AnimationClip::curves)
        .Field("events", &AnimationClip::events)
        .Field("frameRate", &AnimationClip::frameRate)
        .Field("wrapMode", &AnimationClip::wrapMode)
        .Field("length", &AnimationClip::length);
}

// A binding matches only when path, type and property are all equal. Replacing keeps the curve's
// place in the list, and an empty curve for an unknown binding does nothing.
void AnimationClip::SetCurve(const std::string& path, const std::string& type, const std::string& property,
                             Curve curve) {
    const CurveBinding binding{path, type, property};
    const auto found = std::ranges::find(curves, binding, &ClipCurve::binding);
    if (curve.keys.empty()) {
        if (found != curves.end())
            curves.erase(found);
    } else if (found != curves.end()) {
        found->curve = std::move(curve);
    } else {
        curves.push_back({binding, std::move(curve)});
    }
}

void AnimationClip::AddEvent(AnimationEvent event) {
    // The search needs `events` sorted already, so code that fills the list directly must keep the
    // order. An event goes after those of equal time: adding 1 to times 0, 1, 1, 2 puts it just
    // before the 2, so equal events keep the order they were added in.
    const auto place = std::ranges::upper_bound(events, event.time, {}, &AnimationEvent::time);
    events.insert(place, std::move(event));
}

float AnimationClip::Length() const {
    if (length > 0)
        return length;
    // With the last key at 1.5 and an event at 2 the result is 2. Starting from 0 keeps it from
    // going negative, and taking `back()` relies on each curve's keys being in order of time.
    float last = 0;
    for (const ClipCurve& curve : curves)
        if (!curve.curve.keys.empty())
            last = std::max(last, curve.curve.keys.back().time);
    for (const AnimationEvent& event : events)
        last = std::max(last, event.time);
    return last;
}

// Looks at the clip's own mode only; an override on an `Animation` or its state doesn't show here.
bool AnimationClip::IsLooping() const {
    return wrapMode == AnimationWrapMode::Loop || wrapMode == AnimationWrapMode::PingPong;
}

void AnimationClip::SampleAnimation(SceneObject& root, float time) const {
    // Builds a mixer on each call, which suits single poses; `Animation` keeps its own for playing
    // every frame.
    PoseMixer mixer(root);
    mixer.BeginLayer();
    mixer.AddClip(*this, WrapTime(time, Length(), wrapMode), 1);
    mixer.EndLayer(1, false, nullptr);
    mixer.Apply(false);
}

float AnimationClip::WrapTime(float time, float length, AnimationWrapMode mode) {
    // Catches zero, negative and NaN lengths before they reach the wrapping. An infinite time
    // gives 0 as well, even in the modes that hold the end.
    if (!(length > 0) || !std::isfinite(time))
        return 0;
    switch (mode) {
        case AnimationWrapMode::Loop: return Math::Repeat(time, length);
        case AnimationWrapMode::PingPong: {
            // One cycle runs there and back. For a length of 2, time 3 lies on the way back and
            // gives 4 - 3 = 1, while time 5 wraps to 1 in the next cycle and gives 1.
            const float cycle = Math::Repeat(time, length * 2);
            return cycle <= length ? cycle : length * 2 - cycle;
        }
        case AnimationWrapMode::Default:
        case AnimationWrapMode::Once:
        // These modes give the same time, held between 0 and `length`. That `Once` also stops is
        // decided by whoever plays the clip, as in `Animation::Step`.
        case AnimationWrapMode::ClampForever: break;
    }
    return Math::Clamp(time, 0.0f, length);
}

}  // namespace velk
