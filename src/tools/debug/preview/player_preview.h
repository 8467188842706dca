#pragma once

#include "engine/entity/e_weapon_bind_state.h"
#include "runtime/scene/component.h"

namespace velk {

class SceneObject;

/// The data of a preview scene's dressed character: the templates of its parts and where it holds its weapon. It
/// does nothing by itself.
class PlayerPreview final : public Component {
public:
    static void Describe(TypeBuilder<PlayerPreview>& type);

    Ref<SceneObject> BodyAsset;
    Ref<SceneObject> WeaponAsset;
    Ref<SceneObject> HairAsset;
    Ref<SceneObject> FaceAsset;
    ZoEngine::EWeaponBindState WeaponState = ZoEngine::EWeaponBindState::HAND;
};

/// Marks where a preview scene places its character; it has no data.
class PPlayerPosi final : public Component {};

}  // namespace velk
