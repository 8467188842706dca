/*
 * Ties the act kinds to their names: one table, indexed by the enum's number, feeds both the
 * reflection entry filled in at start-up and the lookup that turns a value into text.
 */
#include "engine/act/act_type.h"

#include <array>
#include <string_view>

#include "base/reflection/describe.h"

namespace velk::ZoEngine {
namespace {

// Position is the contract: entry n names value n, so entry 10 is ActorSound. A new kind needs its
// name here, in the same place as in the enum, and a larger array size.
constexpr std::array<std::string_view, 34> NAMES{
    "None",
    "SceneEffect",
    "ActorEffect",
    "CameraEffect",
    "LinkEffect",
    "MotionShadow",
    "RimEffect",
    "AlbedoFadeEffect",
    "CrossFadeEffect",
    "DissolveEffect",
    "ActorSound",
    "AnimatorAction",
    "ActorScale",
    "ActorAttachment",
    "DetachBinding",
    "ActorVisible",
    "ActorShake",
    "AttachTarget",
    "Move",
    "ProjectileEffect",
    "EffectRandomToTarget",
    "CameraShake",
    "PropertyFade",
    "CameraBlur",
    "CameraCurve",
    "Warning",
    "ActSelector",
    "BlendEffect",
    "Event",
    "Timeline",
    "Vignette",
    "PauseEffect",
    "MoveStep",
    "AdjustBindHeight",
};

[[maybe_unused]] const bool registered = [] {
    TypeBuilder<ActType> type("ZoEngine.ActType");
    for (std::size_t number = 0; number < NAMES.size(); ++number)
        type.Enumerators({{NAMES[number].data(), static_cast<ActType>(number)}});
    return true;
}();

}  // namespace

std::string ActTypeName(ActType type) {
    const auto number = static_cast<std::int64_t>(type);
    // The signed comparison also catches negative values, so -1 gives "-1" and 34 gives "34"
    // instead of reading outside the table.
    if (number >= 0 && number < static_cast<std::int64_t>(NAMES.size()))
        return std::string(NAMES[static_cast<std::size_t>(number)]);
    return std::to_string(number);
}

}  // namespace velk::ZoEngine
