/*
 * Turns an act type number into a new component through a table of creator functions indexed by
 * that number. The table is filled at compile time, and GetZoeAct checks the number before it
 * indexes, so a number read from act data can't reach past the table. A slot without a creator
 * stays null and is answered with an exception. To add a type, include its header and give it a
 * line in the table, with the table grown if its number is 34 or more.
 */
#include <array>
#include <memory>

#include "base/errors.h"
#include "base/text/format.h"
#include "engine/act/components/zoe_act_actor_albedo_fade_effect.h"
#include "engine/act/components/zoe_act_actor_blend_effect.h"
#include "engine/act/components/zoe_act_actor_cross_fade_effect.h"
#include "engine/act/components/zoe_act_actor_dissolve_effect.h"
#include "engine/act/components/zoe_act_actor_effect.h"
#include "engine/act/components/zoe_act_actor_motion_shadow.h"
#include "engine/act/components/zoe_act_actor_rim_effect.h"
#include "engine/act/components/zoe_act_actor_scale.h"
#include "engine/act/components/zoe_act_actor_visible.h"
#include "engine/act/components/zoe_act_animator.h"
#include "engine/act/components/zoe_act_attachments.h"
#include "engine/act/components/zoe_act_camera_blur.h"
#include "engine/act/components/zoe_act_camera_curve.h"
#include "engine/act/components/zoe_act_camera_effect.h"
#include "engine/act/components/zoe_act_camera_shake.h"
#include "engine/act/components/zoe_act_event.h"
#include "engine/act/components/zoe_act_link_effect_to_target.h"
#include "engine/act/components/zoe_act_move.h"
#include "engine/act/components/zoe_act_move_step.h"
#include "engine/act/components/zoe_act_pause_effect.h"
#include "engine/act/components/zoe_act_projectile_effect.h"
#include "engine/act/components/zoe_act_propert_fade_effect.h"
#include "engine/act/components/zoe_act_scene_effect.h"
#include "engine/act/components/zoe_act_selector.h"
#include "engine/act/components/zoe_act_sound.h"
#include "engine/act/components/zoe_act_timeline.h"
#include "engine/act/components/zoe_act_vignette.h"
#include "engine/act/components/zoe_act_warning.h"
#include "engine/act/zoe_act_component.h"

namespace velk::ZoEngine::Implement {
namespace {

using Create = std::shared_ptr<ZoEActComponent> (*)();

// Gives each class a creator with the same signature, so that plain function pointers fit one
// table. Each call builds a separate component with default fields, which belongs to no act until
// an act takes it.
template <class Component>
std::shared_ptr<ZoEActComponent> Make() {
    return std::make_shared<Component>();
}

/// The class of each record type, by number. `ActorShake` has none: the factory refuses it.
constexpr std::array<Create, 34> CLASSES = [] {
    // Empty braces set all slots to null, so a type without a line below can be told apart later.
    // The 34 slots cover the numbers 0 to 33. Each line is placed by its number, so the order of
    // the lines doesn't matter, and a number past 33 fails to compile, since the lambda runs as a
    // constant expression.
    std::array<Create, 34> classes{};
    classes[static_cast<std::size_t>(ActType::SceneEffect)] = &Make<ZoEActSceneEffect>;
    classes[static_cast<std::size_t>(ActType::CameraEffect)] = &Make<ZoEActCameraEffect>;
    classes[static_cast<std::size_t>(ActType::LinkEffect)] = &Make<ZoEActLinkEffectToTarget>;
    classes[static_cast<std::size_t>(ActType::MotionShadow)] = &Make<ZoEActActorMotionShadow>;
    classes[static_cast<std::size_t>(ActType::CameraShake)] = &Make<ZoEActCameraShake>;
    classes[static_cast<std::size_t>(ActType::PropertyFade)] = &Make<ZoEActPropertFadeEffect>;
    classes[static_cast<std::size_t>(ActType::CameraBlur)] = &Make<ZoEActCameraBlur>;
    classes[static_cast<std::size_t>(ActType::CameraCurve)] = &Make<ZoEActCameraCurve>;
    classes[static_cast<std::size_t>(ActType::Timeline)] = &Make<ZoEActTimeline>;
    classes[static_cast<std::size_t>(ActType::Vignette)] = &Make<ZoEActVignette>;
    classes[static_cast<std::size_t>(ActType::RimEffect)] = &Make<ZoEActActorRimEffect>;
    classes[static_cast<std::size_t>(ActType::AlbedoFadeEffect)] = &Make<ZoEActActorAlbedoFadeEffect>;
    classes[static_cast<std::size_t>(ActType::CrossFadeEffect)] = &Make<ZoEActActorCrossFadeEffect>;
    classes[static_cast<std::size_t>(ActType::DissolveEffect)] = &Make<ZoEActActorDissolveEffect>;
    classes[static_cast<std::size_t>(ActType::BlendEffect)] = &Make<ZoEActActorBlendEffect>;
    classes[static_cast<std::size_t>(ActType::ActorSound)] = &Make<ZoEActSound>;
    classes[static_cast<std::size_t>(ActType::AnimatorAction)] = &Make<ZoEActAnimator>;
    classes[static_cast<std::size_t>(ActType::ActorScale)] = &Make<ZoEActActorScale>;
    classes[static_cast<std::size_t>(ActType::ActorVisible)] = &Make<ZoEActActorVisible>;
    classes[static_cast<std::size_t>(ActType::ActSelector)] = &Make<ZoEActSelector>;
    classes[static_cast<std::size_t>(ActType::Event)] = &Make<ZoEActEvent>;
    classes[static_cast<std::size_t>(ActType::PauseEffect)] = &Make<ZoEActPauseEffect>;
    classes[static_cast<std::size_t>(ActType::ActorEffect)] = &Make<ZoEActActorEffect>;
    classes[static_cast<std::size_t>(ActType::ActorAttachment)] = &Make<ZoEActActorAttachment>;
    classes[static_cast<std::size_t>(ActType::DetachBinding)] = &Make<ZoEActDetachBinding>;
    classes[static_cast<std::size_t>(ActType::AttachTarget)] = &Make<ZoEActAttachTarget>;
    classes[static_cast<std::size_t>(ActType::Move)] = &Make<ZoEActMove>;
    classes[static_cast<std::size_t>(ActType::ProjectileEffect)] = &Make<ZoEActProjectileEffect>;
    classes[static_cast<std::size_t>(ActType::EffectRandomToTarget)] = &Make<ZoEActEffectRandomDirToTarget>;
    classes[static_cast<std::size_t>(ActType::Warning)] = &Make<ZoEActWarning>;
    classes[static_cast<std::size_t>(ActType::MoveStep)] = &Make<ZoEActMoveStep>;
    classes[static_cast<std::size_t>(ActType::AdjustBindHeight)] = &Make<ZoEActAddjustBindHeight>;
    return classes;
}();

// The message carries the bare number, as a refused value may have no name. It doesn't return, so
// GetZoeAct goes on only with a number that passed its check.
[[noreturn]] void Refuse(ActType type) {
    throw ArgumentOutOfRangeException(Format("No act component has the type {0}.", static_cast<std::int32_t>(type)),
                                      "type");
}

}  // namespace

std::shared_ptr<ZoEActComponent> ZoEActComponent::GetZoeAct(ActType type) {
    const auto number = static_cast<std::int32_t>(type);
    // The test works on the signed number, so -1 is refused here rather than turned into a huge
    // index by the cast below. 0 and 34 are refused too. 1 to 33 pass, except ActorShake, which is
    // named because its empty slot would otherwise lead to the other exception.
    if (number < 1 || number >= static_cast<std::int32_t>(CLASSES.size()) || type == ActType::ActorShake)
        Refuse(type);
    const Create create = CLASSES[static_cast<std::size_t>(number)];
    // Kept apart from the refusal above: the number is in range, but its slot is null, and
    // create() would call through a null pointer.
    if (!create)
        throw NotSupportedException(Format("The act component of type {0} is not built yet.", ActTypeName(type)));
    return create();
}

}  // namespace velk::ZoEngine::Implement
