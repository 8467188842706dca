#pragma once

#include <cstdint>
#include <string>

namespace velk::ZoEngine {

/// The kinds of act component. The number is also the record type of the component in an act file.
enum class ActType : std::int32_t {
    None = 0,
    SceneEffect = 1,
    ActorEffect = 2,
    CameraEffect = 3,
    LinkEffect = 4,
    MotionShadow = 5,
    RimEffect = 6,
    AlbedoFadeEffect = 7,
    CrossFadeEffect = 8,
    DissolveEffect = 9,
    ActorSound = 10,
    AnimatorAction = 11,
    ActorScale = 12,
    ActorAttachment = 13,
    DetachBinding = 14,
    ActorVisible = 15,
    ActorShake = 16,
    AttachTarget = 17,
    Move = 18,
    ProjectileEffect = 19,
    EffectRandomToTarget = 20,
    CameraShake = 21,
    PropertyFade = 22,
    CameraBlur = 23,
    CameraCurve = 24,
    Warning = 25,
    ActSelector = 26,
    BlendEffect = 27,
    Event = 28,
    Timeline = 29,
    Vignette = 30,
    PauseEffect = 31,
    MoveStep = 32,
    AdjustBindHeight = 33,
};

/// The enumerator's name, such as "ActorSound"; the number itself for a value that has none.
std::string ActTypeName(ActType type);

}  // namespace velk::ZoEngine
