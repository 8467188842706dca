#pragma once

#include <cstdint>

#include "render/quality/lod/lod_group_mgr_base.h"

namespace velk::Quarv {

/// The kinds of level-of-detail group, each with its own settings in the manager.
enum class StreamingLodType : std::uint8_t { SceneStatic = 0, Actor = 1, Effect = 2, Count = 3 };

/// The game's level-of-detail manager: the three group types, no fades and no quality link for actors and effects,
/// wider buffers for actors, and the reference taken from a chosen target or camera. Made on first use and kept for
/// the run; `StreamingLODManager` gives it its frame. Main thread only.
class StreamingLODMgr final : public LodGroupMgrBase {
public:
    static constexpr Vector3 ActorLodBufferDis{15, 5, 25};

    /// Made on the first call.
    static StreamingLODMgr* Instance();

    /// Once: the types and their settings, then the driving component. Every streaming group calls it before its
    /// first initialisation.
    void CheckAndInit();
    /// Finds or makes the driving component unless one is registered.
    void InitManagerGameObject();

    const Ref<Camera>& GetCamera() const { return m_Camera; }
    void SetCamera(const Ref<Camera>& camera);
    const Ref<Transform>& Target() const { return m_Target; }
    void SetTarget(const Ref<Transform>& target);
    /// The target, else the camera's transform, else none.
    void UpdateMgrTarget();

    void AddLodGroup(LodGroupBase* group) override { LodGroupMgrBase::AddLodGroup(group); }
    void Update(float dt) override;
    void Exit() { OnExit(); }

private:
    StreamingLODMgr();

    Ref<Camera> m_Camera;
    Ref<Transform> m_Target;
};

}  // namespace velk::Quarv
