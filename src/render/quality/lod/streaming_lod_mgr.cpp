/*
 * Sets up the group manager once and keeps its reference transform in step with the chosen target
 * or camera. Setting either one refreshes the reference at once, and each update refreshes it
 * again before the base class runs. Set-up also ensures that a driving component exists, which in
 * turn calls back into this manager.
 */
#include "render/quality/lod/streaming_lod_mgr.h"

#include "render/quality/lod/streaming_lod_manager.h"
#include "runtime/graphics/components/camera.h"
#include "runtime/scene/scene.h"
#include "runtime/scene/scene_object.h"

namespace velk::Quarv {

StreamingLODMgr::StreamingLODMgr() {
    s_Instance = this;
}

StreamingLODMgr* StreamingLODMgr::Instance() {
    static StreamingLODMgr s_Instance1;
    return &s_Instance1;
}

void StreamingLODMgr::CheckAndInit() {
    if (IsInit())
        return;
    InitBase(static_cast<int>(StreamingLodType::Count));
    SetEnableFading(static_cast<int>(StreamingLodType::Actor), false);
    SetEnableFading(static_cast<int>(StreamingLodType::Effect), false);
    SetEnableQualityLodSetting(static_cast<int>(StreamingLodType::Actor), false);
    SetEnableQualityLodSetting(static_cast<int>(StreamingLodType::Effect), false);
    SetDefaultLodBufferDis(static_cast<int>(StreamingLodType::Actor), ActorLodBufferDis);
    // Comes last because the component made here can call `CheckAndInit` again from its own
    // `Init`.
    InitManagerGameObject();
}

void StreamingLODMgr::InitManagerGameObject() {
    if (StreamingLODManager::instance())
        return;
    // Inactive components count too, so a disabled one in the scene is reused rather than doubled.
    const std::vector<Ref<StreamingLODManager>> found = Scene::FindComponents<StreamingLODManager>(Include::Inactive);
    if (!found.empty()) {
        found.front()->Init();
        return;
    }
    SceneObject::Create(StreamingLODManager::ObjectName)->AddComponent<StreamingLODManager>();
}

void StreamingLODMgr::SetCamera(const Ref<Camera>& camera) {
    m_Camera = camera;
    SetRefCamera(camera);
    UpdateMgrTarget();
}

void StreamingLODMgr::SetTarget(const Ref<Transform>& target) {
    m_Target = target;
    UpdateMgrTarget();
}

void StreamingLODMgr::UpdateMgrTarget() {
    Ref<Transform> target = m_Target;
    if (!target && m_Camera)
        target = m_Camera->GetTransform();
    if (!(target == RefTarget()))
        SetRefTarget(target);
}

void StreamingLODMgr::Update(float dt) {
    // A target or camera that has gone since the last frame is replaced before the groups are
    // measured.
    UpdateMgrTarget();
    LodGroupMgrBase::Update(dt);
}

}  // namespace velk::Quarv
