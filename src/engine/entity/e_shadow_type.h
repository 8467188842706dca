#pragma once

namespace velk::ZoEngine {

/// How an actor's shadow is made.
enum class EShadowType : int {
    E_None = 0,
    /// A shadow object ("SimpleShadow.prefab") under the actor's root.
    E_FakeShadow = 1,
    /// The actor goes to layer 26, which casts real shadows.
    E_RealShadow = 2,
    E_PlanarShadow = 3,
    E_PlanarShadow_UI = 4,
};

}  // namespace velk::ZoEngine
