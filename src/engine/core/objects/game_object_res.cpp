/*
 * Casts each loaded resource to a scene object and caches it with its transform; a resource that
 * fails the cast turns the status to ERROR before OnResLoaded is called.
 */
#include "engine/core/objects/game_object_res.h"

namespace velk::ZoEngine::Implement {

void GameObjectRes::Destroy() {
    const auto self = KeepAlive();
    ObjectRes::Destroy();
    mGameObject = nullptr;
    mTransform = nullptr;
}

void GameObjectRes::OnLoadRes(const std::string&) {
    mGameObject = mObject.As<SceneObject>();
    mTransform = mGameObject ? mGameObject->GetTransform() : nullptr;
    if (mGameObject)
        mGameObject->KeepAcrossScenes();
    else
        mResStatus = ResStatus::ERROR;
}

}  // namespace velk::ZoEngine::Implement
