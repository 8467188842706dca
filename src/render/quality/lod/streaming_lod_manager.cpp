/*
 * Lets one scene component at a time drive the level-of-detail managers. Enabling it claims a
 * shared static slot and sets up the group manager, its update runs the managers while it holds
 * the slot, and disabling it gives the slot back. The static camera, target and position calls go
 * straight to the group manager, so they don't depend on the slot.
 */
#include "render/quality/lod/streaming_lod_manager.h"

#include "base/reflection/describe.h"
#include "render/actor/effects/effect_mgr_base.h"
#include "render/quality/lod/actor_lod_mgr_mirv_base.h"
#include "render/quality/lod/streaming_lod_mgr.h"
#include "runtime/scene/scene_object.h"
#include "runtime/scene/time.h"

namespace velk::Quarv {

VELK_REGISTER_TYPE(StreamingLODManager, "Quarv.StreamingLODManager");

void StreamingLODManager::Describe(TypeBuilder<StreamingLODManager>& type) {
    type.Base<Component>();
}

StreamingLODMgr* StreamingLODManager::Mgr() {
    return StreamingLODMgr::Instance();
}

void StreamingLODManager::SetCamera(const Ref<Camera>& camera) {
    Mgr()->SetCamera(camera);
}

void StreamingLODManager::SetTarget(const Ref<Transform>& target) {
    Mgr()->SetTarget(target);
}

Vector3 StreamingLODManager::ViewerPos() {
    return Mgr()->ReferencePos();
}

void StreamingLODManager::Init() {
    // The first test lets the component that already holds the slot call this again;
    // `CheckAndInit` returns early once set up.
    if (s_Instance == this || CheckAndSetAsMainMgr())
        StreamingLODMgr::Instance()->CheckAndInit();
}

bool StreamingLODManager::CheckAndSetAsMainMgr() {
    if (s_Instance)
        return false;
    s_Instance = this;
    return true;
}

void StreamingLODManager::OnCreate() {
    GetSceneObject()->KeepAcrossScenes();
}

void StreamingLODManager::OnDisable() {
    if (s_Instance == this)
        s_Instance = nullptr;
}

void StreamingLODManager::OnUpdate() {
    // After the driving component is disabled, the next one to update takes the empty slot and
    // drives in that same call.
    if (s_Instance != this && !CheckAndSetAsMainMgr())
        return;
    if (EffectMgrBase* effects = EffectMgrBase::Instance())
        effects->Update();
    if (ActorLODMgrMirvBase* actors = ActorLODMgrMirvBase::Instance())
        actors->Update();
    StreamingLODMgr::Instance()->Update(::velk::Time::UnscaledDeltaTime());
}

}  // namespace velk::Quarv
