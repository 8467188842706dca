#pragma once

namespace velk::ZoEngine {

/// Where an actor's weapon hangs.
enum class EWeaponBindState : int {
    NONE = -1,
    BACK = 0,
    HAND = 1,
};

}  // namespace velk::ZoEngine
