/*
 * Looks up the hero and the main camera afresh at each call, giving none when the scene or the
 * camera component is absent.
 */
#include "engine/act/components/act_screen_targets.h"

#include "camera/zoe_camera.h"
#include "engine/core/zoe_root.h"
#include "engine/entity/scene/zoe_game_scene.h"
#include "runtime/graphics/components/camera.h"

namespace velk::ZoEngine::Implement {

// The raw pointer keeps nothing alive, so ask again rather than store it.
Entity* ActHero() {
    const auto scene = ZoERoot::SceneImp();
    return scene ? scene->Hero().get() : nullptr;
}

Ref<Camera> ActMainCamera() {
    const auto camera = ZoERoot::ZoECameraImp();
    return camera ? camera->mCamera : Ref<Camera>();
}

}  // namespace velk::ZoEngine::Implement
