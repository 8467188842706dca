#pragma once

namespace velk::ZoEngine {

enum class ETransitionType { ENone = 0, ESoon = 1, ESmooth = 2, ELerp = 3 };

/// What `TouchDistance` says of a wanted distance.
enum class EDistanceRangeFlag { InRange = 0, LessMin = 1, GreateMax = 2 };

namespace Implement {

enum class ECameraControlType { NONE = -1, Auto = 0, CustomFollow = 1 };

/// A timed change of a value.
template <class T>
struct TransitionParam {
    T srcValue{};
    T dstValue{};
    /// Seconds of game time.
    float beginTime = 0;
    float timeLong = 0;
    float lerpBeginSpeed = 0;
    float lerpAcceleration = 0;
    float smoothSpeed = 0;
    ETransitionType transitionType = ETransitionType::ENone;
    bool isDone = false;
};

}  // namespace Implement
}  // namespace velk::ZoEngine
