#pragma once

namespace velk::ZoEngine {

/// The timed material effects of an actor. The numbers are what callers pass.
enum class ERenderEffect : int {
    DissolveEffect = 0,
    RimLightEffect = 1,
    CrossFadeEffect = 2,
    AlbedoFadeEffect = 3,
    MaterialColorEffect = 4,
    MakeupEffect = 5,
    MaterialsBlendEffect = 6,
};

}  // namespace velk::ZoEngine
