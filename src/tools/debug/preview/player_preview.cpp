/*
 * Registers the two preview components with reflection; the parts and the weapon state are the
 * described fields of the first.
 */
#include "tools/debug/preview/player_preview.h"

#include "base/reflection/describe.h"
#include "runtime/scene/scene_object.h"

namespace velk {

VELK_REGISTER_TYPE(PlayerPreview, "PlayerPreview");
// Has no Describe of its own, so its base is given on the spot.
VELK_REGISTER_TYPE(PPlayerPosi, "PPlayerPosi").Base<Component>();

void PlayerPreview::Describe(TypeBuilder<PlayerPreview>& type) {
    type.Base<Component>()
        .Field("BodyAsset", &PlayerPreview::BodyAsset)
        .Field("WeaponAsset", &PlayerPreview::WeaponAsset)
        .Field("HairAsset", &PlayerPreview::HairAsset)
        .Field("FaceAsset", &PlayerPreview::FaceAsset)
        .Field("WeaponState", &PlayerPreview::WeaponState);
}

}  // namespace velk
