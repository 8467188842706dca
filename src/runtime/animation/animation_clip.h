#pragma once

#include <string>
#include <vector>

#include "base/math/curve.h"
#include "runtime/assets/asset.h"

namespace velk {

class SceneObject;

/// How a clip's time goes on past its end.
enum class AnimationWrapMode {
    /// The clip's own, where one is asked of a state or a legacy animation; else `Once`.
    Default = 0,
    /// Plays to the end and stops there.
    Once = 1,
    Loop = 2,
    PingPong = 4,
    /// Holds the last frame's pose.
    ClampForever = 8,
};

/// What a curve animates: a float of an object found by its path of names below the animated root.
///
/// `type` is the registered name of a component class, empty for the transform. The transform's properties are
/// "localPosition.x" (and ".y", ".z"), "localRotation.x" to ".w", "localEulerAngles.x" to ".z" and "localScale.x"
/// to ".z". A `SkinnedMeshRenderer` also has "blendShape." and a blend shape's name. Of any other component a float
/// field is named as it is registered.
struct CurveBinding {
    /// Such as "Hips/Spine"; empty for the root itself.
    std::string path;
    std::string type;
    std::string property;

    bool operator==(const CurveBinding&) const = default;
};

struct ClipCurve {
    CurveBinding binding;
    Curve curve;
};

/// A call at a time in a clip: the method `functionName` of every component of the animated object that registers
/// one, given the argument that its one parameter takes (text, integer, float or object), or none. It is delivered
/// once each time the clip's time crosses it, also across a loop.
struct AnimationEvent {
    float time = 0;
    std::string functionName;
    std::string stringParameter;
    int intParameter = 0;
    float floatParameter = 0;
    Ref<Object> objectReferenceParameter;
};

/// Curves and events over time, played by `Animator` and `Animation`. Written as ".anim" text. Main thread only.
class AnimationClip final : public Asset {
public:
    /// Replaces the curve with that binding; an empty curve removes it.
    void SetCurve(const std::string& path, const std::string& type, const std::string& property, Curve curve);
    void ClearCurves() { curves.clear(); }
    /// Kept in order of time.
    void AddEvent(AnimationEvent event);

    /// The set `length` or, while it is 0 or less, the time of the last key or event; 0 for an empty clip.
    float Length() const;
    /// Whether its time wraps round: `Loop` or `PingPong`.
    bool IsLooping() const;
    /// Without curves and events: a placeholder.
    bool Empty() const { return curves.empty() && events.empty(); }

    /// Poses `root` and what lies below it as the clip has them at `time` (wrapped by `wrapMode`). Curves whose
    /// target is missing are skipped. No events are sent.
    void SampleAnimation(SceneObject& root, float time) const;

    /// The time within one length: `time` wrapped, ping-ponged or held at the ends.
    static float WrapTime(float time, float length, AnimationWrapMode mode);

    static void Describe(TypeBuilder<AnimationClip>& type);

    std::vector<ClipCurve> curves;
    /// In order of time.
    std::vector<AnimationEvent> events;
    /// Frames a second, for tools that step through it.
    float frameRate = 30;
    AnimationWrapMode wrapMode = AnimationWrapMode::Default;
    /// In seconds; 0 or less to take it from the keys.
    float length = 0;
};

}  // namespace velk
